// The window fits the screen: where the part of the page that the user sees is
// smaller than the window, the whole window is scaled down by one factor to fit
// it, and centred; where the window fits, it stays at its own size, pixel for
// pixel. The window refits whenever what the user sees changes: a resize, a
// rotation, an on-screen keyboard opening or closing.
(function() {
  // What is left between the window and the edges of a screen too small for it.
  var margin = 4;

  // The size that the user sees, in CSS pixels at the page's own scale: the
  // layout viewport, less what an on-screen keyboard covers where the browser
  // shrinks only the visual viewport for it. Zooming in by hand changes neither.
  function visibleSize() {
    var root = document.documentElement;
    var width = root.clientWidth, height = root.clientHeight;
    var visual = window.visualViewport;
    if (visual) {
      width = Math.min(width, visual.width * visual.scale);
      height = Math.min(height, visual.height * visual.scale);
    }
    return {width: width, height: height};
  }

  function fit() {
    var form = document.getElementById('MainForm');
    if (!form)
      return;
    var style = getComputedStyle(form);
    // The window's own size, whatever it is scaled by now.
    var width = Math.round(parseFloat(style.width)), height = Math.round(parseFloat(style.height));
    var visible = visibleSize();
    var factor = 1;
    if (visible.width < width || visible.height < height)
      factor = Math.max(Math.min((visible.width - 2 * margin) / width, (visible.height - 2 * margin) / height), 0.1);
    form.style.zoom = factor === 1 ? '' : String(factor);
    document.body.style.height = visible.height < document.documentElement.clientHeight ? visible.height + 'px' : '';
  }

  addEventListener('resize', fit);
  if (window.visualViewport)
    visualViewport.addEventListener('resize', fit);
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', fit);
  else
    fit();
})();
