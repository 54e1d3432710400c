// The page's side of the browser platform: the elements of the window, made
// and changed for page.cpp; the message box; and the events that run the
// window's handlers. Texts cross from C++ as UTF-16 with their length.

mergeInto(LibraryManager.library, {
  $Page: {
    controls: [],
    window: null,
    // The message box is open: its handler waits, and the window takes no input.
    boxOpen: false,
    boxesShown: 0,

    decoder: null,

    text: function(pointer, length) {
      Page.decoder = Page.decoder || new TextDecoder('utf-16le');
      return Page.decoder.decode(HEAPU8.subarray(pointer, pointer + 2 * length));
    },

    // Adds a control's element under the name of the control, in its container.
    add: function(id, container, name, element) {
      element.id = Page.text(name[0], name[1]);
      (container < 0 ? Page.window : Page.controls[container].fieldset).append(element);
      Page.controls[id] = element;
      return element;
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
      var box = document.createElement('dialog');
      box.className = 'messagebox';
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-labelledby', 'MessageBoxCaption');
      box.setAttribute('aria-describedby', 'MessageBoxPrompt');
      box.innerHTML = '<div class="caption" id="MessageBoxCaption"></div><p id="MessageBoxPrompt"></p>' +
                      '<form method="dialog"><button autofocus></button></form>';
      document.body.append(box);
      Page.box = box;
      return box;
    },
  },

  tovarel_page_open__deps: ['$Page'],
  tovarel_page_open: function(caption, captionLength, language, languageLength, width, height) {
    document.title = Page.text(caption, captionLength);
    document.documentElement.lang = Page.text(language, languageLength);
    var form = document.createElement('div');
    form.id = 'MainForm';
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    // A click on a label or a group box leaves the focus where it was; the
    // results take the click, so that their text can be selected.
    form.addEventListener('mousedown', function(event) {
      if (event.target.closest('input, button, output') === null)
        event.preventDefault();
    });
    document.body.append(form);
    Page.window = form;
  },

  tovarel_page_add_group_box__deps: ['$Page'],
  tovarel_page_add_group_box: function(id, container, name, nameLength) {
    var box = Page.add(id, container, [name, nameLength], document.createElement('div'));
    box.className = 'groupbox';
    // The group box holds its controls; they are placed from its outer corner,
    // which the box gives them, whatever room its caption takes.
    box.fieldset = document.createElement('fieldset');
    box.fieldset.append(document.createElement('legend'));
    box.append(box.fieldset);
  },

  tovarel_page_add_label__deps: ['$Page'],
  tovarel_page_add_label: function(id, container, name, nameLength) {
    Page.add(id, container, [name, nameLength], document.createElement('div')).className = 'label';
  },

  // A label that shows a result: an output element, a live region that screen
  // readers speak when its value changes. Copying all of its value copies the
  // value without the blank where a minus sign would stand.
  tovarel_page_add_result_label__deps: ['$Page'],
  tovarel_page_add_result_label: function(id, container, name, nameLength) {
    var output = Page.add(id, container, [name, nameLength], document.createElement('output'));
    output.className = 'label';
    output.addEventListener('copy', function(event) {
      var selected = document.getSelection().toString();
      if (output.copiedValue && selected.trim() === output.copiedValue.trim()) {
        event.clipboardData.setData('text/plain', output.copiedValue);
        event.preventDefault();
      }
    });
  },

  tovarel_page_add_field__deps: ['$Page'],
  tovarel_page_add_field: function(id, container, name, nameLength, maxLength) {
    var field = Page.add(id, container, [name, nameLength], document.createElement('input'));
    field.type = 'text';
    field.maxLength = maxLength;
    // Nothing typed is kept by the browser or sent to a spelling service.
    field.autocomplete = 'off';
    field.spellcheck = false;
  },

  tovarel_page_add_button__deps: ['$Page'],
  tovarel_page_add_button: function(id, container, name, nameLength) {
    Page.add(id, container, [name, nameLength], document.createElement('button')).type = 'button';
  },

  tovarel_page_set_caption__deps: ['$Page'],
  tovarel_page_set_caption: function(id, caption, length) {
    var control = Page.controls[id];
    var text = Page.text(caption, length);
    if (control.fieldset)
      control.fieldset.firstChild.textContent = text;
    else if (control.localName === 'input')
      control.value = text;
    else
      control.textContent = text;
  },

  tovarel_page_place__deps: ['$Page'],
  tovarel_page_place: function(id, left, top, width, height, stacking) {
    var style = Page.controls[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.zIndex = stacking;
  },

  tovarel_page_set_font__deps: ['$Page'],
  tovarel_page_set_font: function(id, font, length) {
    Page.controls[id].style.font = Page.text(font, length);
  },

  tovarel_page_set_tab_index__deps: ['$Page'],
  tovarel_page_set_tab_index: function(id, index) {
    Page.controls[id].tabIndex = index;
  },

  tovarel_page_set_accessible_name__deps: ['$Page'],
  tovarel_page_set_accessible_name: function(id, name, length) {
    Page.controls[id].setAttribute('aria-label', Page.text(name, length));
  },

  tovarel_page_set_accessible_description__deps: ['$Page'],
  tovarel_page_set_accessible_description: function(id, description, length) {
    Page.controls[id].setAttribute('aria-description', Page.text(description, length));
  },

  tovarel_page_show_result__deps: ['$Page'],
  tovarel_page_show_result: function(id, value, valueLength, name, nameLength, copied, copiedLength) {
    var output = Page.controls[id];
    output.value = Page.text(value, valueLength);
    output.copiedValue = Page.text(copied, copiedLength);
    output.setAttribute('aria-label', Page.text(name, nameLength));
    // A value cut at the label's edge can be read whole in its tooltip.
    if (output.value)
      output.title = output.value;
    else
      output.removeAttribute('title');
  },

  tovarel_page_field_length__deps: ['$Page'],
  tovarel_page_field_length: function(id) {
    return Page.controls[id].value.length;
  },

  // Copies the field's UTF-16 units as they are, lone surrogates included.
  tovarel_page_read_field__deps: ['$Page'],
  tovarel_page_read_field: function(id, destination) {
    var value = Page.controls[id].value;
    for (var i = 0; i < value.length; ++i)
      HEAPU16[(destination >> 1) + i] = value.charCodeAt(i);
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
  tovarel_page_listen_key_press__deps: ['$Page'],
  tovarel_page_listen_key_press: function(form, id) {
    Page.listen(id, 'keypress', function(event) {
      var typed = event.key === 'Enter' ? 13 : Array.from(event.key).length === 1 ? event.key.charCodeAt(0) : -1;
      if (typed < 0 || event.ctrlKey || event.metaKey)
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
