// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the page's service worker (web/sw.js), which keeps the page
// working offline after one visit. When a new version took over while the
// page was open, says so: it shows at the next load.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  const hadController = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!hadController) return;  // the first visit: this version, now kept
    const note = document.getElementById('touch-message');
    note.textContent = 'A new version is kept for offline use; it shows when the page is loaded again.';
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('saturnchart: no offline copy: ' + error.message);
    });
  });
})();
