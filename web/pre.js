// The page's side of the program (linked in front of it): the data directory on the browser's
// lasting storage, pausing while the page is hidden, sound after the first touch, and the
// `tobberly` hooks that scripts and tests use.
(function () {
  'use strict';
  var DATA = '/data';

  // The program's command line: assets and data in the page's file system; `?seed=N` in the
  // page address fixes the random draws (tests). The leaderboards are on the page's own origin
  // at /lb/ (the page's server passes them on to a board server), or at `?board=URL`: a board
  // server of another origin, which must allow this page's origin (its --allow-origin).
  var args = ['--assets', '/assets', '--data-dir', DATA];
  var query = typeof location !== 'undefined' ? new URLSearchParams(location.search) : null;
  var seed = query && /^\d+$/.test(query.get('seed') || '') ? query.get('seed') : null;
  if (seed) {
    args.push('--seed', seed);
  }
  var board = query && query.get('board');
  if (board && !/^https?:\/\//.test(board)) {
    console.warn('tobberly: ?board= takes an http or https address, not ' + board + '; using /lb/ of this page');
    board = null;
  }
  if (!board && typeof location !== 'undefined' && /^https?:$/.test(location.protocol)) {
    board = location.origin + '/lb/';
  }
  if (board) {
    args.push('--leaderboard-url', board);
  }
  Module['arguments'] = (Module['arguments'] || []).concat(args);

  // Saves land in memory first; FS.syncfs copies the data directory to IndexedDB. One copy runs
  // at a time; asking during one runs another after it, so the last save always reaches it.
  var copying = false;
  var again = false;
  var state = { copies: 0, failed: 0, lastError: '' };

  function copyData() {
    if (typeof FS === 'undefined' || !FS.syncfs) {
      return;
    }
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        state.failed++;
        state.lastError = String(error);
        console.warn('tobberly: the saved data could not be stored: ' + error);
      } else {
        state.copies++;
      }
      if (again) {
        again = false;
        copyData();
      }
    });
  }
  Module['tobberlySyncData'] = copyData;

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    // The program starts once the saved profile and settings are back in the file system.
    addRunDependency('tobberly-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('tobberly: the saved data could not be read: ' + error);
      }
      removeRunDependency('tobberly-data');
    });
    // Ask the browser not to evict the profile when space runs short.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  });

  function audioContext() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }

  // Browsers keep sound off until the player touches the page.
  function wakeAudio() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) {
      context.resume();
    }
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, wakeAudio, { capture: true, passive: true });
  });

  // A hidden page stops: no frames, no sound; the data is stored at once. Frames and sound go
  // on where they were when the page comes back (the frame loop limits the time jump).
  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (document.hidden) {
      copyData();
      // After the game's own handler has queued the news: one last frame lets the game see it
      // go to the background (a run pauses itself), then the frames stop.
      setTimeout(function () {
        if (!document.hidden) return;
        if (running()) Module['ccall']('tobberly_frame_now', null, [], []);
        if (Module['pauseMainLoop']) Module['pauseMainLoop']();
      }, 0);
      if (context && context.state === 'running') context.suspend();
    } else {
      if (Module['resumeMainLoop']) Module['resumeMainLoop']();
      wakeAudio();
    }
  });
  window.addEventListener('pagehide', copyData);

  // Browsers show no keyboard for a canvas: while the game wants text, a hidden field of the
  // page has the focus and hands what is typed to the game. Phones open their keyboard for a
  // focus only during a touch, so a touch on the page focuses it again when it lost it.
  var field = null;
  var wantsText = false;
  function key(which) { Module['ccall']('tobberly_key', null, ['number'], [which]); }
  function textField() {
    if (field) return field;
    field = document.createElement('input');
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.spellcheck = false;
    field.setAttribute('aria-hidden', 'true');
    // 16px: a smaller font makes phones zoom into the field.
    field.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
      'border:0;padding:0;font-size:16px;pointer-events:none;';
    field.addEventListener('input', function () {
      if (field.value) {
        Module['ccall']('tobberly_type', null, ['string'], [field.value]);
        field.value = '';
      }
    });
    field.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'deleteContentBackward') {
        e.preventDefault();
        key(0);
      }
    });
    // Keys typed here are the field's alone: the game gets them once, as text.
    field.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Backspace') { e.preventDefault(); key(0); }
      if (e.key === 'Enter') { e.preventDefault(); key(1); }
    });
    field.addEventListener('keypress', function (e) { e.stopPropagation(); });
    field.addEventListener('keyup', function (e) { e.stopPropagation(); });
    document.body.appendChild(field);
    return field;
  }
  Module['tobberlyTextInput'] = function (on) {
    wantsText = on;
    if (on) {
      textField().focus({ preventScroll: true });
    } else if (field) {
      field.blur();
      Module['canvas'].focus();
    }
  };
  window.addEventListener('touchend', function () {
    if (wantsText && document.activeElement !== field) textField().focus({ preventScroll: true });
  }, { capture: true, passive: true });

  // The hooks answer from the game's first frame on; before it, with nothing.
  function running() { return !!Module['tobberlyFirstFrameMs']; }
  function text(name, types, values) {
    if (!running()) return '';
    return Module['ccall'](name, 'string', types || [], values || []);
  }

  // For scripts and tests. snapshot(): the state snapshot as the script runner's `dump` writes
  // it (JSON text). press(NAME): presses that button like the script command `press` (an empty
  // answer, or why not). locate(TARGET): where a button or card is. frameStats(): recent frame times. storage(): how the data copies went
  // (`busy` while one runs).
  var hooks = window['tobberly'] = window['tobberly'] || {};
  hooks['snapshot'] = function () { return text('tobberly_snapshot'); };
  hooks['press'] = function (name) {
    return running() ? text('tobberly_press', ['string'], [String(name)]) : 'the game is not running yet';
  };
  // locate('button PlayButton'), locate('card 1 2'): that target's centre in page coordinates
  // (CSS pixels, as touches and clicks use them), or null.
  hooks['locate'] = function (target) {
    var answer = text('tobberly_locate', ['string'], [String(target)]);
    if (!answer) return null;
    var point = JSON.parse(answer);
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    return {
      x: box.left + point.x * box.width / canvas.width,
      y: box.top + point.y * box.height / canvas.height
    };
  };
  // httpGet(URL): a promise of what the game's own HTTP client got ({networkError, status, body,
  // error}), as the leaderboards see it.
  hooks['httpGet'] = function (url) {
    if (!running()) return Promise.reject(new Error('the game is not running yet'));
    var id = Module['ccall']('tobberly_http_get', 'number', ['string'], [String(url)]);
    return new Promise(function (resolve) {
      (function poll() {
        var answer = text('tobberly_http_result', ['number'], [id]);
        if (answer) resolve(JSON.parse(answer));
        else setTimeout(poll, 20);
      })();
    });
  };
  hooks['frameStats'] = function () { return running() ? JSON.parse(text('tobberly_frame_stats')) : null; };
  hooks['resetFrameStats'] = function () { if (running()) Module['ccall']('tobberly_reset_frame_stats', null, [], []); };
  hooks['firstFrameMs'] = function () { return Module['tobberlyFirstFrameMs'] || null; };
  hooks['storage'] = function () {
    return { copies: state.copies, failed: state.failed, lastError: state.lastError, busy: copying || again };
  };
})();
