-- wrk script: posts with a new name every request, so every post is a real insert.
-- Set WRITE_CODE in the environment; names are w<thread>-<n>, scores grow with n.
local counter = 1
local threads = {}

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
  table.insert(threads, thread)
end

function init(args)
  n = 0
  code = os.getenv("WRITE_CODE") or "tob-hs-w-5c1e9a"
  prefix = os.getenv("NAME_PREFIX") or "w"
end

function request()
  n = n + 1
  return wrk.format("GET", "/lb/" .. code .. "/add-pipe/" .. prefix .. id .. "-" .. n .. "/" .. n)
end

function response(status, headers, body)
  if status ~= 200 then
    failures = (failures or 0) + 1
  end
end

function done(summary, latency, requests)
  local failed = 0
  for _, thread in ipairs(threads) do
    failed = failed + (thread:get("failures") or 0)
  end
  io.write(string.format("non-200 answers: %d\n", failed))
end
