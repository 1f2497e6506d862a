// Files the page hands the program as streams: a file the user chose or
// dropped (a Blob) and one fetched from the page's address. Reading one
// waits, through Asyncify, for its next piece, so a file of any size is read
// in fixed memory and only as far as the program reads it, as a native file
// is. Module.linefigsStreams (shell.html) holds the sources by path.
mergeInto(LibraryManager.library, {
  fd_read__deps: ['$SYSCALLS', '$FS', '$Asyncify'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      var streams = Module.linefigsStreams;
      var source = streams && streams.sourceFor(stream.path);
      if (!source) {
        var num = SYSCALLS.doReadv(stream, iov, iovcnt);
        HEAP32[pnum >> 2] = num;
        return 0;
      }
      return Asyncify.handleAsync(async function() {
        try {
          var total = 0;
          for (var i = 0; i < iovcnt; i++) {
            var ptr = HEAP32[(iov + i * 8) >> 2];
            var len = HEAP32[(iov + i * 8 + 4) >> 2];
            var piece = await streams.read(stream, source, len);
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
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
