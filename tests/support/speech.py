"""What a screen reader says, written into a file instead of spoken."""

import os

from support.processes import spawn_quiet


class Speech:
    """speech-dispatcher writing what it would speak into a file, one line a message,
    through a generic output module; its configuration and socket are private."""

    # The locale to start the screen reader in. Orca 48 names its speech language
    # after its locale ("C" in C.UTF-8), and the module passes text on in UTF-8
    # only for the languages it declares: English here, Orca's own words.
    SCREEN_READER_LOCALE = "en_US.UTF-8"

    def __init__(self, desktop, folder):
        self.folder = folder
        self.spoken = os.path.join(folder, "spoken.txt")
        self.address = "unix_socket:" + os.path.join(folder, "speechd.sock")
        self.process = None
        os.makedirs(os.path.join(folder, "conf", "modules"))
        with open(os.path.join(folder, "conf", "speechd.conf"), "w") as conf:
            conf.write('AddModule "file" "sd_generic" "file.conf"\n'
                       'DefaultModule file\n'
                       'LanguageDefaultModule "en" "file"\n'
                       'SymbolsPreproc "none"\n'
                       # The module plays no sound, but opens an audio device: ALSA's null one.
                       'AudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n')
        with open(os.path.join(folder, "conf", "modules", "file.conf"), "w") as conf:
            conf.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.spoken}"\n'
                       'GenericLanguage "en" "en" "utf-8"\n'
                       'AddVoice "en" "MALE1" "file"\n'
                       'DefaultVoice "file"\n')
        open(self.spoken, "w").close()
        self.desktop = desktop

    def start(self):
        self.process = spawn_quiet(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
             "--socket-path", self.address.split(":", 1)[1], "--config-dir", os.path.join(self.folder, "conf"),
             "--log-dir", self.folder],
            self.desktop.environment(HOME=self.folder))

    def lines(self):
        with open(self.spoken, encoding="utf-8", errors="replace") as spoken:
            return [line.strip() for line in spoken if line.strip()]
