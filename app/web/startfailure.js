// Where the module cannot start, the page says so in words, over the window
// that would otherwise sit there inert. The module fails to start where the
// browser has no WebAssembly, or where it cannot read Tovarel.wasm: the site's
// page opened from disk, say, where browsers read no other file.
(function() {
  function reason() {
    if (typeof WebAssembly !== 'object')
      return '此浏览器不能运行 WebAssembly。请换用较新的浏览器。';
    if (location.protocol === 'file:')
      return '从磁盘打开时，浏览器不让网页读取 Tovarel.wasm。请从网站打开本页，或者下载单文件版的 Tovarel（一个 .html 文件），双击即可打开。';
    return '无法载入 Tovarel.wasm。请检查网络连接后重新载入本页。';
  }

  function startFailed() {
    var form = document.getElementById('MainForm');
    // Once the window takes input, it has started.
    if (!form || !form.inert || document.getElementById('StartFailure'))
      return;
    var notice = document.createElement('div');
    notice.id = 'StartFailure';
    notice.className = 'messagebox';
    notice.setAttribute('role', 'alert');
    notice.innerHTML = '<div class="caption"></div><p></p>';
    notice.querySelector('.caption').textContent = 'Tovarel 无法启动';
    notice.querySelector('p').textContent = reason();
    document.body.append(notice);
  }

  function whenBodyIsThere(action) {
    if (document.readyState === 'loading')
      document.addEventListener('DOMContentLoaded', action);
    else
      action();
  }

  addEventListener('error', function() { whenBodyIsThere(startFailed); });
  addEventListener('unhandledrejection', function() { whenBodyIsThere(startFailed); });
})();
