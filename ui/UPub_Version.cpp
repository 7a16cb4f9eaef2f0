/*
 * Edits a copy, so the original text is still there to return on failure.
 */
#include "ui/UPub_Version.h"

QString ApplyVersion(const QString& AText, const QString& AVersion) {
    QString result = AText;
    try {
        result.replace(QStringLiteral("$V$"), AVersion, Qt::CaseInsensitive);
    } catch (...) {
        return AText;
    }
    return result;
}
