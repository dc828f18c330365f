// The page's side of the program (linked in front of it): the data directory on the browser's
// lasting storage, pausing while the page is hidden, sound after the first touch, and the
// `tobberly` hooks that scripts and tests use.
(function () {
  'use strict';
  var DATA = '/data';

  // The program's command line: assets and data in the page's file system; `?seed=N` in the
  // page address fixes the random draws (tests).
  var args = ['--assets', '/assets', '--data-dir', DATA];
  var seed = /[?&]seed=(\d+)/.exec(typeof location !== 'undefined' ? location.search : '');
  if (seed) {
    args.push('--seed', seed[1]);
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
      if (Module['pauseMainLoop']) Module['pauseMainLoop']();
      if (context && context.state === 'running') context.suspend();
    } else {
      if (Module['resumeMainLoop']) Module['resumeMainLoop']();
      wakeAudio();
    }
  });
  window.addEventListener('pagehide', copyData);

  function text(name, types, values) {
    return Module['ccall'](name, 'string', types || [], values || []);
  }

  // For scripts and tests. snapshot(): the state snapshot as the script runner's `dump` writes
  // it (JSON text). press(NAME): presses that button like the script command `press` (an empty
  // answer, or why not). locate(TARGET): where a button or card is. frameStats(): recent frame times. storage(): how the data copies went
  // (`busy` while one runs).
  var hooks = window['tobberly'] = window['tobberly'] || {};
  hooks['snapshot'] = function () { return text('tobberly_snapshot'); };
  hooks['press'] = function (name) { return text('tobberly_press', ['string'], [String(name)]); };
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
  hooks['frameStats'] = function () { return JSON.parse(text('tobberly_frame_stats')); };
  hooks['resetFrameStats'] = function () { Module['ccall']('tobberly_reset_frame_stats', null, [], []); };
  hooks['firstFrameMs'] = function () { return Module['tobberlyFirstFrameMs'] || null; };
  hooks['storage'] = function () {
    return { copies: state.copies, failed: state.failed, lastError: state.lastError, busy: copying || again };
  };
})();
