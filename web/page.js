// The page around the game: checks for WebGL 2, shows a loading bar while the program and its data
// download, caps the drawing resolution, feeds the phone's safe-area insets to the game, starts the
// sound on the first touch and hands the program its save folder. The game itself draws on #canvas.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var overlay = document.getElementById('overlay');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function fail(text) {
    document.getElementById('bar').classList.add('hidden');
    message.textContent = text;
    overlay.classList.remove('hidden');
  }

  // No WebGL 2: say so instead of a blank page.
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('Hex Derby needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'Try an up-to-date browser, or turn on hardware acceleration in its settings.');
    return;
  }

  // Drawing resolution: the device's pixel ratio, capped so a phone's 3x screen does not cost 9x the
  // pixels of 1x (`?dpr=N` sets another cap). The window layer reads window.devicePixelRatio, so the
  // cap is applied there.
  var cap = parseFloat(params.get('dpr'));
  if (!(cap > 0 && cap <= 4))
    cap = 2;
  var owner = window;
  while (owner && !Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio'))
    owner = Object.getPrototypeOf(owner);
  var real = owner && Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
  if (real && real.get) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(real.get.call(window), cap); }
    });
  }

  // Safe-area insets (CSS pixels of the notch and rounded corners) as pixels of the canvas; the engine
  // reads Module.hdSafeArea each frame, so a rotation re-lays the UI inside the new insets.
  var safe = document.getElementById('safe');
  function readSafeArea() {
    var s = getComputedStyle(safe);
    var r = window.devicePixelRatio || 1;
    Module.hdSafeArea = [parseFloat(s.paddingLeft) * r || 0, parseFloat(s.paddingTop) * r || 0,
                         parseFloat(s.paddingRight) * r || 0, parseFloat(s.paddingBottom) * r || 0];
  }

  // Browsers start sound only after a gesture: every audio context made by the sound layer is resumed
  // on the first touch, click or key.
  var contexts = [];
  var AC = window.AudioContext || window.webkitAudioContext;
  if (AC) {
    var Wrapped = function (options) {
      var c = new AC(options);
      contexts.push(c);
      return c;
    };
    Wrapped.prototype = AC.prototype;
    window.AudioContext = window.webkitAudioContext = Wrapped;
  }
  function resumeSound() {
    contexts.forEach(function (c) {
      if (c.state == 'suspended')
        c.resume();
    });
    if (contexts.length) {
      ['touchstart', 'pointerdown', 'keydown'].forEach(function (t) {
        window.removeEventListener(t, resumeSound, true);
      });
    }
  }
  ['touchstart', 'pointerdown', 'keydown'].forEach(function (t) {
    window.addEventListener(t, resumeSound, true);
  });

  // No page gestures while playing: pinch, double-tap zoom, pull-to-refresh, text selection.
  ['touchmove', 'gesturestart', 'dblclick', 'selectstart'].forEach(function (t) {
    document.addEventListener(t, function (e) { e.preventDefault(); }, {passive: false});
  });

  // A log line at error level becomes a console error (the browser test counts those).
  function logLine(text, fallback) {
    if (/\[(error|critical)\]/.test(text))
      console.error(text);
    else
      fallback(text);
  }

  // `?benchmark` plays the fixed timed stage instead of the game (`&frames=N`: frames timed;
  // `&quality=low|medium|high|auto` as on the desktop). It keeps a store of its own in memory, so the
  // player's saved progress is never touched. Its report goes to the console and onto the page.
  var args = ['--save-dir', '/save'];
  var report = null;
  if (params.has('benchmark')) {
    args = ['--benchmark'];
    var frames = params.get('frames');
    if (frames !== null) {
      if (/^[1-9][0-9]{0,6}$/.test(frames))
        args.push('--frames', frames);
      else
        console.warn('Hex Derby: ?frames=' + frames + ' is not a frame count (1 to 9999999); timing the usual number');
    }
    var quality = params.get('quality');
    if (quality !== null) {
      if (/^(auto|low|medium|high)$/.test(quality))
        args.push('--quality', quality);
      else
        console.warn('Hex Derby: ?quality=' + quality + ' is not one of auto, low, medium, high; using auto');
    }
    report = document.getElementById('report');
    report.addEventListener('pointerdown', function () { report.classList.add('hidden'); }); // a tap puts it away
  }
  window.Module = {
    canvas: canvas,
    arguments: args,
    hdSafeArea: [0, 0, 0, 0],
    print: function (t) {
      logLine(t, console.log.bind(console));
      if (report && /^benchmark: /.test(t)) {
        report.textContent += t + '\n';
        report.classList.remove('hidden');
      }
    },
    printErr: function (t) { logLine(t, console.warn.bind(console)); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m)
        fill.style.width = Math.round(100 * parseFloat(m[1]) / parseFloat(m[2])) + '%';
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      readSafeArea();
      overlay.classList.add('hidden');
      canvas.focus();
    },
    onAbort: function (what) {
      fail('Hex Derby stopped: ' + what + '. Reload the page to play again; your progress is saved.');
    }
  };
  window.addEventListener('resize', readSafeArea);
  window.addEventListener('orientationchange', readSafeArea);
  readSafeArea();

  var script = document.createElement('script');
  script.src = 'hexderby.js';
  script.async = true;
  script.onerror = function () { fail('The game could not be downloaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
