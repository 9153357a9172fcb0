/*
 * Two stateless switches turn errno values and Windows error numbers into one shared set of codes,
 * so a failure reads alike on both systems. A number without a mapping is passed on unchanged, so
 * a result can still be the platform's own.
 */
#include "pipeline/files/system_errors.h"

#include <cerrno>

#include "pipeline/files/file_error.h"

namespace korvani {

int map_posix_error(int err) {
  switch (err) {
    case ENOENT: return code::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG: return code::invalid_filename;
    case EMFILE:
    case ENFILE: return code::too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return code::access_denied;
    case EBADF: return code::invalid_handle;
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because a platform need not define EDQUOT; a used-up quota counts as a full disk.
    case EDQUOT:
#endif
    case EFBIG: return code::disk_full;
    default: return err;
  }
}

int map_windows_error(unsigned long err) {
  switch (err) {
    case 2: return code::file_not_found;       // ERROR_FILE_NOT_FOUND
    case 3: return code::invalid_filename;     // ERROR_PATH_NOT_FOUND
    case 4: return code::too_many_open_files;  // ERROR_TOO_MANY_OPEN_FILES
    case 5:                                    // ERROR_ACCESS_DENIED
    case 32: return code::access_denied;       // ERROR_SHARING_VIOLATION
    case 6: return code::invalid_handle;       // ERROR_INVALID_HANDLE
    case 39:                                   // ERROR_HANDLE_DISK_FULL
    case 112: return code::disk_full;          // ERROR_DISK_FULL
    default: break;
  }
  // 21 becomes 152, for example. 32 lies just past this range and was already answered in the
  // switch.
  if (err >= 19 && err <= 31) return static_cast<int>(err) + 131;  // the device errors
  return static_cast<int>(err);
}

}  // namespace korvani
