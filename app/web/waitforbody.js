// The page's script runs in its head: the window is built once the body is there.
if (document.readyState === 'loading') {
  addRunDependency('body');
  document.addEventListener('DOMContentLoaded', function() {
    removeRunDependency('body');
  });
}
