// The page's files, in place of emscripten's file system (about 50 KB of
// JavaScript the page need not carry): a few folders and files held by path,
// and the system calls the program's C library makes on them. A file is bytes
// in memory (the bundled str4.DAT, put by web_main.cpp) or a stream the page
// hands over as the program reads it (a file the user chose or dropped, or
// data='s download; Module.linefigsStreams in shell.html holds their sources
// by path). Reading a stream waits, through Asyncify, for its next piece, so a
// file of any size is read in fixed memory and only as far as the program
// reads it, as a native file is.
mergeInto(LibraryManager.library, {
  $pageFiles: {
    cwd: '/',
    // path -> { dir: true } or { bytes: Uint8Array }
    entries: { '/': { dir: true } },
    // fd -> { path, entry, at, names (a folder's, for getdents) }
    open: {},
    nextFd: 3,
    resolve: function(path) {
      var parts = [];
      (path.charAt(0) === '/' ? path : pageFiles.cwd + '/' + path).split('/').forEach(function(part) {
        if (part === '..') parts.pop();
        else if (part && part !== '.') parts.push(part);
      });
      return '/' + parts.join('/');
    },
    parentOf: function(path) {
      return path.slice(0, path.lastIndexOf('/')) || '/';
    },
    // A file the program writes into being (fopen "wb") or the page puts.
    put: function(path, bytes) {
      var parent = pageFiles.entries[pageFiles.parentOf(path)];
      if (!parent || !parent.dir) return -{{{ cDefine('ENOENT') }}};
      pageFiles.entries[path] = { bytes: bytes };
      return 0;
    },
  },

  // The bundled data, or any bytes the program has, as a file of the page.
  linefigs_put_file__deps: ['$pageFiles'],
  linefigs_put_file: function(path, data, size) {
    return pageFiles.put(pageFiles.resolve(UTF8ToString(path)), HEAPU8.slice(data, data + size));
  },

  __syscall_open__deps: ['$pageFiles'],
  __syscall_open: function(path, flags, varargs) {
    path = pageFiles.resolve(UTF8ToString(path));
    var entry = pageFiles.entries[path];
    var writing = (flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}};
    if (!entry) {
      if (!(flags & {{{ cDefine('O_CREAT') }}})) return -{{{ cDefine('ENOENT') }}};
      var made = pageFiles.put(path, new Uint8Array(0));
      if (made) return made;
      entry = pageFiles.entries[path];
    } else if (entry.dir && writing) {
      return -{{{ cDefine('EISDIR') }}};
    } else if (!entry.dir && (flags & {{{ cDefine('O_DIRECTORY') }}})) {
      return -{{{ cDefine('ENOTDIR') }}};
    }
    if (writing && (flags & {{{ cDefine('O_TRUNC') }}})) entry.bytes = new Uint8Array(0);
    var fd = pageFiles.nextFd++;
    pageFiles.open[fd] = { path: path, entry: entry, at: 0, names: null };
    return fd;
  },

  __syscall_unlink__deps: ['$pageFiles'],
  __syscall_unlink: function(path) {
    path = pageFiles.resolve(UTF8ToString(path));
    var entry = pageFiles.entries[path];
    if (!entry) return -{{{ cDefine('ENOENT') }}};
    if (entry.dir) return -{{{ cDefine('EISDIR') }}};
    delete pageFiles.entries[path];
    return 0;
  },

  __syscall_mkdir__deps: ['$pageFiles'],
  __syscall_mkdir: function(path, mode) {
    path = pageFiles.resolve(UTF8ToString(path));
    if (pageFiles.entries[path]) return -{{{ cDefine('EEXIST') }}};
    var parent = pageFiles.entries[pageFiles.parentOf(path)];
    if (!parent || !parent.dir) return -{{{ cDefine('ENOENT') }}};
    pageFiles.entries[path] = { dir: true };
    return 0;
  },

  __syscall_chdir__deps: ['$pageFiles'],
  __syscall_chdir: function(path) {
    path = pageFiles.resolve(UTF8ToString(path));
    var entry = pageFiles.entries[path];
    if (!entry) return -{{{ cDefine('ENOENT') }}};
    if (!entry.dir) return -{{{ cDefine('ENOTDIR') }}};
    pageFiles.cwd = path;
    return 0;
  },

  __syscall_stat64__deps: ['$pageFiles'],
  __syscall_stat64: function(path, buf) {
    var entry = pageFiles.entries[pageFiles.resolve(UTF8ToString(path))];
    if (!entry) return -{{{ cDefine('ENOENT') }}};
    HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'entry.dir ? 0x41ed : 0x81a4', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'entry.dir ? 4096 : entry.bytes.length', 'i64') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
    return 0;
  },

  __syscall_getdents64__deps: ['$pageFiles'],
  __syscall_getdents64: function(fd, dirp, count) {
    var file = pageFiles.open[fd];
    if (!file) return -{{{ cDefine('EBADF') }}};
    if (!file.entry.dir) return -{{{ cDefine('ENOTDIR') }}};
    if (!file.names) {
      var prefix = file.path === '/' ? '/' : file.path + '/';
      file.names = ['.', '..'].concat(Object.keys(pageFiles.entries).filter(function(path) {
        return path !== '/' && pageFiles.parentOf(path) === file.path;
      }).map(function(path) { return path.slice(prefix.length); }));
    }
    var size = {{{ C_STRUCTS.dirent.__size__ }}};
    var pos = 0;
    for (; file.at < file.names.length && pos + size <= count; file.at++, pos += size) {
      var name = file.names[file.at];
      var entry = pageFiles.entries[file.path === '/' ? '/' + name : file.path + '/' + name];
      {{{ makeSetValue('dirp + pos', C_STRUCTS.dirent.d_ino, 'file.at + 1', 'i64') }}};
      {{{ makeSetValue('dirp + pos', C_STRUCTS.dirent.d_off, '(file.at + 1) * size', 'i64') }}};
      {{{ makeSetValue('dirp + pos', C_STRUCTS.dirent.d_reclen, 'size', 'i16') }}};
      {{{ makeSetValue('dirp + pos', C_STRUCTS.dirent.d_type, '!entry || entry.dir ? 4 : 8', 'i8') }}};
      stringToUTF8(name, dirp + pos + {{{ C_STRUCTS.dirent.d_name }}}, 256);
    }
    return pos;
  },

  // Descriptor flags and terminal queries: nothing to do; only the standard
  // streams are terminals (so that their lines are written as they come).
  __syscall_fcntl64__deps: [],
  __syscall_fcntl64: function(fd, cmd, varargs) {
    return 0;
  },
  __syscall_ioctl__deps: [],
  __syscall_ioctl: function(fd, op, varargs) {
    return fd <= 2 ? 0 : -{{{ cDefine('ENOTTY') }}};
  },

  fd_close__deps: ['$pageFiles'],
  fd_close: function(fd) {
    if (!pageFiles.open[fd]) return fd <= 2 ? 0 : {{{ cDefine('EBADF') }}};
    delete pageFiles.open[fd];
    return 0;
  },

  fd_seek__deps: ['$pageFiles'],
  fd_seek: function(fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var offset = offset_high * 0x100000000 + (offset_low >>> 0);
    var file = pageFiles.open[fd];
    if (!file) return fd <= 2 ? {{{ cDefine('ESPIPE') }}} : {{{ cDefine('EBADF') }}};
    var size = file.entry.dir ? 0 : file.entry.bytes.length;
    var at = whence === {{{ cDefine('SEEK_SET') }}} ? offset :
      whence === {{{ cDefine('SEEK_CUR') }}} ? file.at + offset : size + offset;
    if (!(at >= 0)) return {{{ cDefine('EINVAL') }}};
    file.at = at;
    {{{ makeSetValue('newOffset', 0, 'at', 'i64') }}};
    return 0;
  },

  // The standard streams go to the console, a line at a time; a file the
  // program writes keeps its bytes.
  fd_write__deps: ['$pageFiles'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    var file = pageFiles.open[fd];
    if (fd > 2 && (!file || file.entry.dir)) return {{{ cDefine('EBADF') }}};
    var total = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + i * 8) >> 2];
      var len = HEAP32[(iov + i * 8 + 4) >> 2];
      var piece = HEAPU8.subarray(ptr, ptr + len);
      if (file) {
        var bytes = new Uint8Array(Math.max(file.entry.bytes.length, file.at + len));
        bytes.set(file.entry.bytes);
        bytes.set(piece, file.at);
        file.entry.bytes = bytes;
        file.at += len;
      } else {
        pageFiles.lines = (pageFiles.lines || '') + UTF8ArrayToString(piece, 0);
        var lines = pageFiles.lines.split('\n');
        pageFiles.lines = lines.pop();
        lines.forEach(fd === 1 ? out : err);
      }
      total += len;
    }
    HEAP32[pnum >> 2] = total;
    return 0;
  },

  // A streamed file waits for its next piece; a file in memory is copied.
  fd_read__deps: ['$pageFiles', '$Asyncify'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    var file = pageFiles.open[fd];
    if (!file) return fd === 0 ? (HEAP32[pnum >> 2] = 0, 0) : {{{ cDefine('EBADF') }}};
    if (file.entry.dir) return {{{ cDefine('EISDIR') }}};
    var streams = Module.linefigsStreams;
    var source = streams && streams.sourceFor(file.path);
    if (!source) {
      var total = 0;
      for (var i = 0; i < iovcnt; i++) {
        var ptr = HEAP32[(iov + i * 8) >> 2];
        var len = HEAP32[(iov + i * 8 + 4) >> 2];
        var piece = file.entry.bytes.subarray(file.at, file.at + len);
        HEAPU8.set(piece, ptr);
        file.at += piece.length;
        total += piece.length;
        if (piece.length < len) break;
      }
      HEAP32[pnum >> 2] = total;
      return 0;
    }
    return Asyncify.handleAsync(async function() {
      try {
        var total = 0;
        for (var i = 0; i < iovcnt; i++) {
          var ptr = HEAP32[(iov + i * 8) >> 2];
          var len = HEAP32[(iov + i * 8 + 4) >> 2];
          var piece = await streams.read(file, source, len);
          HEAPU8.set(piece, ptr);
          total += piece.length;
          if (piece.length < len) break;
        }
        HEAP32[pnum >> 2] = total;
        return 0;
      } catch (error) {
        streams.failed(source, error);
        return {{{ cDefine('EIO') }}};
      }
    });
  },
});
