// The page's side of the browser platform: the elements of the window, found
// and changed for page.cpp; the message box; and the events that run the
// window's handlers. Texts cross from C++ as UTF-16 with their length.

mergeInto(LibraryManager.library, {
  $Page: {
    controls: [],
    // The message box is open: its handler waits, and the window takes no input.
    boxOpen: false,
    boxesShown: 0,

    decoder: null,

    // What a screen reader is told once the event that runs the handlers has
    // ended, and what it was told last.
    announcement: '',
    announcing: false,
    lastTold: '',
    // The keys down on the page, by code. Orca 48 silences what it is saying
    // whenever a key goes down, and may take the press of the key that solved
    // only after the page has told the solution: the page tells it once every
    // key is up.
    keysDown: {},

    tellAnnouncement: function() {
      if (Object.keys(Page.keysDown).length)
        return;
      Page.announcing = false;
      var told = Page.announcement;
      if (told && told === Page.lastTold)
        told += '\u00a0';
      if (told)
        Page.lastTold = told;
      document.getElementById('SolutionAnnouncement').textContent = told;
    },

    keyUp: function(code) {
      if (code === undefined)
        Page.keysDown = {};
      else
        delete Page.keysDown[code];
      if (Page.announcing)
        setTimeout(Page.tellAnnouncement);
    },

    textOf: function(element) {
      return 'value' in element ? element.value : element.textContent;
    },

    text: function(pointer, length) {
      Page.decoder = Page.decoder || new TextDecoder('utf-16le');
      return Page.decoder.decode(HEAPU8.subarray(pointer, pointer + 2 * length));
    },

    // Events reach the window only while no message box is open.
    listen: function(id, type, handler) {
      Page.controls[id].addEventListener(type, function(event) {
        if (!Page.boxOpen)
          handler(event);
      });
    },

    messageBox: function() {
      if (Page.box)
        return Page.box;
      // A plain dialog, not an alertdialog: Orca reads an alert in full each
      // time Chromium adds it, and again around the button. Its caption and
      // prompt are read once, as the focused button's description; the focus
      // comes from a control the modal box has taken out of the tree, and Orca
      // reads such a focus only inside an application.
      var box = document.createElement('dialog');
      box.className = 'messagebox';
      box.setAttribute('aria-labelledby', 'MessageBoxCaption');
      box.innerHTML = '<div class="caption" id="MessageBoxCaption"></div><p id="MessageBoxPrompt"></p>' +
                      '<form method="dialog" role="application">' +
                      '<button autofocus aria-describedby="MessageBoxCaption MessageBoxPrompt"></button></form>';
      document.body.append(box);
      Page.box = box;
      return box;
    },
  },

  // The window's controls are in the page from the start (windowmarkup.h);
  // the module finds each by its name.
  tovarel_page_find__deps: ['$Page'],
  tovarel_page_find: function(id, name, nameLength) {
    Page.controls[id] = document.getElementById(Page.text(name, nameLength));
  },

  // Copying all of a result label's value copies the value without the blank
  // where a minus sign would stand.
  tovarel_page_listen_copy__deps: ['$Page'],
  tovarel_page_listen_copy: function(id) {
    var output = Page.controls[id];
    output.addEventListener('copy', function(event) {
      var selected = document.getSelection().toString();
      if (output.copiedValue && selected.trim() === output.copiedValue.trim()) {
        event.clipboardData.setData('text/plain', output.copiedValue);
        event.preventDefault();
      }
    });
  },

  // Once the handlers are attached: the window, inert until now, takes input,
  // with the focus in the given control. The moment is marked on the page's
  // performance timeline as "window-ready".
  tovarel_page_take_input__deps: ['$Page'],
  tovarel_page_take_input: function(focus) {
    var form = document.getElementById('MainForm');
    // A click on a label or a group box leaves the focus where it was; the
    // results take the click, so that their text can be selected.
    form.addEventListener('mousedown', function(event) {
      if (event.target.closest('input, button, output') === null)
        event.preventDefault();
    });
    window.addEventListener('keydown', function(event) { Page.keysDown[event.code] = true; }, true);
    window.addEventListener('keyup', function(event) { Page.keyUp(event.code); }, true);
    // A key let go elsewhere never comes back up here.
    window.addEventListener('blur', function() { Page.keyUp(); });
    form.inert = false;
    Page.controls[focus].focus();
    performance.mark('window-ready');
  },

  tovarel_page_set_field_text__deps: ['$Page'],
  tovarel_page_set_field_text: function(id, text, length) {
    Page.controls[id].value = Page.text(text, length);
  },

  tovarel_page_show_result__deps: ['$Page'],
  tovarel_page_show_result: function(id, value, valueLength, copied, copiedLength) {
    var output = Page.controls[id];
    output.value = Page.text(value, valueLength);
    output.copiedValue = Page.text(copied, copiedLength);
    // A value cut at the label's edge can be read whole in its tooltip.
    if (output.value)
      output.title = output.value;
    else
      output.removeAttribute('title');
  },

  // The announcement is the page's one live region, given its text once the
  // event has ended and no key is down. Screen readers drop a live region's
  // text that is the same as the last they were told (Orca among them, however
  // long ago that was), so the same solution told again ends in a no-break
  // space, which they do not speak. A clear empties the region and tells
  // nothing.
  tovarel_page_announce__deps: ['$Page'],
  tovarel_page_announce: function(text, length) {
    Page.announcement = Page.text(text, length);
    if (Page.announcing)
      return;
    Page.announcing = true;
    setTimeout(Page.tellAnnouncement);
  },

  // A field's value, or a label's caption.
  tovarel_page_text_length__deps: ['$Page'],
  tovarel_page_text_length: function(id) {
    return Page.textOf(Page.controls[id]).length;
  },

  // Copies the UTF-16 units as they are, lone surrogates included.
  tovarel_page_read_text__deps: ['$Page'],
  tovarel_page_read_text: function(id, destination) {
    var text = Page.textOf(Page.controls[id]);
    for (var i = 0; i < text.length; ++i)
      HEAPU16[(destination >> 1) + i] = text.charCodeAt(i);
  },

  tovarel_page_focus__deps: ['$Page'],
  tovarel_page_focus: function(id) {
    Page.controls[id].focus();
  },

  tovarel_page_listen_click__deps: ['$Page'],
  tovarel_page_listen_click: function(form, id) {
    Page.listen(id, 'click', function() {
      _tovarel_click(form, id);
    });
  },

  // A character typed into the field reaches its handler before the field
  // takes it, Enter as 13. The field takes the key itself when the handler
  // leaves the code as it was; a changed code replaces it, 0 drops it.
  //
  // A key that an input method takes while it composes, the Enter that commits
  // the composition among them, is the input method's, not the field's: the
  // browser marks it as composing, or, in some browsers, gives its keydown the
  // code 229 (the input method's key).
  tovarel_page_listen_key_press__deps: ['$Page'],
  tovarel_page_listen_key_press: function(form, id) {
    var composing = false;
    Page.controls[id].addEventListener('keydown', function(event) {
      composing = event.isComposing || event.keyCode === 229;
    });
    Page.listen(id, 'keypress', function(event) {
      var typed = event.key === 'Enter' ? 13 : Array.from(event.key).length === 1 ? event.key.charCodeAt(0) : -1;
      if (typed < 0 || event.ctrlKey || event.metaKey || composing || event.isComposing)
        return;
      var boxes = Page.boxesShown;
      var taken = _tovarel_key_press(form, id, typed);
      // After a message box the key has long gone to the field as typed.
      if (Page.boxesShown !== boxes || taken === typed)
        return;
      event.preventDefault();
      if (taken > 0)
        document.execCommand('insertText', false, String.fromCharCode(taken));
    });
  },

  // The modal message box. The window's handler waits in it (Asyncify unwinds
  // the module's stack and rewinds it once the box has closed), while the
  // browser makes the rest of the page inert.
  tovarel_page_show_message__deps: ['$Page'],
  tovarel_page_show_message: function(caption, captionLength, prompt, promptLength, ok, okLength) {
    return Asyncify.handleAsync(function() {
      var box = Page.messageBox();
      box.querySelector('.caption').textContent = Page.text(caption, captionLength);
      box.querySelector('p').textContent = Page.text(prompt, promptLength);
      box.querySelector('button').textContent = Page.text(ok, okLength);
      return new Promise(function(closed) {
        box.addEventListener('close', function() {
          Page.boxOpen = false;
          closed();
        }, {once: true});
        Page.boxOpen = true;
        ++Page.boxesShown;
        box.showModal();
      });
    });
  },
});
