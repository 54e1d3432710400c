// The service worker that keeps the site for use without a network. Keeping
// the site fetches all of it once more, so it waits until the window is up
// and the browser has nothing else to do.
addOnPostRun(function() {
  if ('serviceWorker' in navigator) {
    requestIdleCallback(function() {
      navigator.serviceWorker.register('serviceworker.js');
    });
  }
});
