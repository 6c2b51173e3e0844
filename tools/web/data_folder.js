// The player's files in the browser: the data folder (the save file and
// "Parties.txt") is kept in the browser's storage (IndexedDB), loaded before
// the program starts and written back after each file the program writes
// there. Where the storage cannot be had, the folder is read-only, as a
// folder that cannot be written is on the desktop.
(function () {
  if (typeof ENVIRONMENT_IS_PTHREAD !== 'undefined' && ENVIRONMENT_IS_PTHREAD) {
    return;
  }
  var folder = '/home/web_user/.local/share/sorvane';
  var syncing = false;
  var again = false;

  function storeFolder() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.warn('sorvane: the data folder could not be stored', error);
      }
      Module.sorvaneStores = (Module.sorvaneStores || 0) + 1;
      if (again) {
        again = false;
        storeFolder();
      }
    });
  }

  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0;
  }

  // Every file closed after writing, renamed or removed in the folder.
  function watchWrites() {
    var close = FS.close;
    FS.close = function (stream) {
      var written = (stream.flags & 3) !== 0 && inFolder(stream.path);
      var result = close.apply(this, arguments);
      if (written) {
        storeFolder();
      }
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inFolder(from) || inFolder(to)) {
        storeFolder();
      }
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      if (inFolder(path)) {
        storeFolder();
      }
      return result;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(folder);
    var storage = true;
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      storage = false;
    }
    addRunDependency('sorvane-data-folder');
    var started = function (error) {
      if (error || !storage) {
        console.warn('sorvane: no browser storage, the data folder is read-only', error);
        FS.chmod(folder, 365); // 0555
      } else {
        watchWrites();
      }
      Module.sorvaneStorage = !error && storage;
      removeRunDependency('sorvane-data-folder');
    };
    if (storage) {
      FS.syncfs(true, started);
    } else {
      started(null);
    }
  });
})();
