// The page around the game: offline start, full screen on the first tap, no browser gestures
// over the game, and a read-out of the game's state for tests and bug reports.
(function () {
  'use strict';

  // Offline start once opened. Browsers allow workers only on https and on this machine.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (e) {
        console.warn('offline start unavailable: ' + e);
      });
    });
  }

  // The page's script before this one has settled which canvas the game draws on.
  var canvas = document.getElementById('canvas');

  // Full screen on the first tap of a finger where the browser allows it. Not with a mouse (a
  // desktop window stays as it is), nor when started from the home screen. The game fits the
  // board to portrait and landscape alike, so the screen may turn as the player holds it.
  function installedApp() {
    return window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  }
  function goFullScreen(event) {
    if (event.pointerType === 'mouse') return;
    canvas.removeEventListener('pointerup', goFullScreen);
    var root = document.documentElement;
    if (installedApp() || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }
  canvas.addEventListener('pointerup', goFullScreen);

  // No long-press menu, text selection or pinch zoom over the game.
  ['contextmenu', 'selectstart', 'gesturestart', 'dragstart'].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
  });

  // What the game hands to the page: the clipboard, a file to download, a short notice.
  var notice = null;
  window.mergeTrailPage = {
    copy: function (text) {
      if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(text).catch(function () {});
        return true;
      }
      var area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      var done = false;
      try { done = document.execCommand('copy'); } catch (e) { done = false; }
      document.body.removeChild(area);
      return done;
    },
    download: function (name, text) {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
      a.download = name;
      document.body.appendChild(a);
      a.click();
      document.body.removeChild(a);
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
      return true;
    },
    notice: function (text) {
      if (!notice) {
        notice = document.createElement('div');
        notice.id = 'notice';
        document.body.appendChild(notice);
      }
      notice.textContent = text;
      notice.hidden = false;
      clearTimeout(notice.timer);
      notice.timer = setTimeout(function () { notice.hidden = true; }, 8000);
    }
  };
  // A level link pasted into the open page's address bar changes only the fragment.
  window.addEventListener('hashchange', function () {
    if (typeof Module !== 'undefined' && Module.calledRun && Module._mt_open_level_link)
      Module.ccall('mt_open_level_link', null, [], []);
  });

  // mergeTrail.state(): cells, buttons and texts as the game sees them, with every position
  // also given in CSS pixels of the page, so a test can touch what is drawn there.
  function toPage(x, y) {
    var r = canvas.getBoundingClientRect();
    return [r.left + x * r.width / canvas.width, r.top + y * r.height / canvas.height];
  }
  window.mergeTrail = {
    // How long the hint takes to answer in this browser, over the shipped levels' boards (ms).
    hintTimes: function () {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._mt_hint_times) return null;
      return JSON.parse(Module.ccall('mt_hint_times', 'string', [], []));
    },
    dailyTimes: function (days) {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._mt_daily_times) return null;
      return JSON.parse(Module.ccall('mt_daily_times', 'string', ['number'], [days]));
    },
    state: function () {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._mt_debug_state) return null;
      var s = JSON.parse(Module.ccall('mt_debug_state', 'string', [], []));
      if (s.cells) {
        s.cells = s.cells.map(function (c) {
          var p = toPage(c[4], c[5]);
          return { row: c[0], col: c[1], id: c[2], off: c[3], x: p[0], y: p[1], model: c[6] };
        });
      }
      if (s.editor) {
        s.editor.places = s.editor.places.map(function (c) {
          var p = toPage(c[3], c[4]);
          return { row: c[0], col: c[1], value: c[2], x: p[0], y: p[1] };
        });
      }
      function rects(list) {
        return list.map(function (b) {
          var a = toPage(b.x, b.y);
          var z = toPage(b.x + b.w, b.y + b.h);
          return { name: b.name, x: a[0], y: a[1], w: z[0] - a[0], h: z[1] - a[1] };
        });
      }
      if (s.buttons) s.buttons = rects(s.buttons);
      // The interface's buttons and panels that show: no cell should lie under one.
      if (s.ui) s.ui = rects(s.ui);
      // The GPU's name, whether it rasterises in software, and whether the canvas multisamples.
      s.renderer = Module.mtRenderer || null;
      return s;
    }
  };
})();
