/*
 * Maps errno values to run-time error codes for failed opens and failed reads, with one shared
 * test for absent devices.
 */
#include "support/storage_errors.h"

#include <cerrno>

#include "support/run_time_error.h"

namespace linefigs {

namespace {
bool deviceNotReady(int errorNumber) {
    switch (errorNumber) {
        case ENXIO:
        case ENODEV:
#ifdef ENOMEDIUM
        // Not every platform defines this errno value, hence the guard.
        case ENOMEDIUM:
#endif
            return true;
        default:
            return false;
    }
}
}  // namespace

std::uint8_t openFailureCode(int errorNumber) {
    if (deviceNotReady(errorNumber)) return errorCode::diskNotReady;
    if (errorNumber == EIO) return errorCode::diskMediaError;
    return errorCode::fileNotFound;
}

std::uint8_t readFailureCode(int errorNumber) {
    if (deviceNotReady(errorNumber)) return errorCode::diskNotReady;
    // There is no file-not-found case here: EACCES gives 53 on open but 72 on read.
    return errorCode::diskMediaError;
}

}  // namespace linefigs
