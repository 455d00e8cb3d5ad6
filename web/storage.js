// The save folder of the page build: /save in the program's file system, kept in the browser's
// IndexedDB. Read once before the program starts; written back after each flush of the preference store
// (engine/runtime/WebPage calls Module.hdPersist). One copy writes every changed file in a single
// IndexedDB transaction, so a copy cut off by the tab closing leaves the previous copy whole, and the
// store's own temp/backup files inside it keep their rules. Without IndexedDB (a private window that
// refuses it) the game still runs and saves in memory, and says so on the console.
(function () {
  var syncing = false;
  var again = false;

  function persist() {
    if (syncing) {
      again = true; // one more copy after this one: it carries the newest files
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error)
        console.warn('Hex Derby: progress could not be written to the browser storage (' + error + ')');
      else if (Module.hdPersisted)
        Module.hdPersisted();
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.hdPersist = persist;

  if (!Module.preRun)
    Module.preRun = [];
  else if (typeof Module.preRun == 'function')
    Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    try {
      FS.mount(IDBFS, {}, '/save');
    } catch (e) {
      console.warn('Hex Derby: no browser storage; progress is kept only while the page is open');
      return;
    }
    addRunDependency('save folder');
    FS.syncfs(true, function (error) {
      if (error)
        console.warn('Hex Derby: saved progress could not be read from the browser storage (' + error + ')');
      removeRunDependency('save folder');
    });
  });
})();
