/*
 * Hands addresses and files to the desktop; strict parsing makes a malformed address invalid where
 * the tolerant mode would repair it.
 */
#include "app/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarnwick {

bool QtUrlOpener::OpenUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool QtUrlOpener::OpenFile(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace tarnwick
