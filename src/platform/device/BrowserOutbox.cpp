/*
 * Ends each record with a newline before appending it, so records under one key stay on separate
 * lines.
 */
#include "platform/device/BrowserOutbox.h"

#include "platform/storage/BrowserStorage.h"

namespace mt {

bool BrowserOutbox::Append(std::string_view record, std::string& error) {
    std::string line(record);
    line += '\n';
    return BrowserStorage::Append(_key, line, error);
}

}  // namespace mt
