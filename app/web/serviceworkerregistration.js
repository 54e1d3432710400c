// The service worker that keeps the site for use without a network.
if ('serviceWorker' in navigator)
  navigator.serviceWorker.register('serviceworker.js');
