// The service worker that keeps the site for use without a network. Keeping
// the site fetches all of it once more, so it waits until the window is up
// and the browser has nothing else to do; WebKit, which cannot tell when that
// is, registers it once the page has loaded.
addOnPostRun(function() {
  if (!('serviceWorker' in navigator))
    return;
  function register() {
    navigator.serviceWorker.register('serviceworker.js');
  }
  if (typeof requestIdleCallback === 'function')
    requestIdleCallback(register);
  else if (document.readyState === 'complete')
    setTimeout(register);
  else
    addEventListener('load', function() { setTimeout(register); }, {once: true});
});
