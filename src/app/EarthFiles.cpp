// Data file names: found as given, in the data directory, or there by their file part. Data sets made on
// other systems carry "\" separators and names in any case, so both separators are accepted and a name
// that does not match exactly is looked up in its folder without regard to case.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/Earth5.h"

namespace {

// OnFileNotFound may keep offering names that do not exist either.
constexpr int MAX_FILE_NOT_FOUND_TRIES = 8;

QString WithSlashes(QString Name) { return Name.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The existing file (or folder) that Path names, each part matched without regard to case when no part
// matches exactly; empty when there is none.
QString ResolvePath(const QString& Path, bool Folder)
{
    const QString path = WithSlashes(Path);
    if (path.isEmpty()) return {};
    const QFileInfo exact(path);
    if (exact.exists()) return exact.isDir() == Folder ? path : QString();
    QString resolved = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString candidate = resolved + parts[i];
        if (!QFileInfo::exists(candidate)) {
            const QDir folder(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& Entry) {
                return Entry.compare(parts[i], Qt::CaseInsensitive) == 0;
            });
            if (match == entries.end()) return {};
            candidate = resolved + *match;
        }
        const bool last = i + 1 == parts.size();
        if (QFileInfo(candidate).isDir() != (Folder || !last)) return {};
        resolved = last ? candidate : candidate + QLatin1Char('/');
    }
    return resolved;
}

QString FilePart(const QString& Name) { return QFileInfo(WithSlashes(Name)).fileName(); }

}  // namespace

std::string TEarth5::FindFile(const std::string& Name)
{
    std::string name = Name;
    for (int tries = 0;; ++tries) {
        const QString given = QString::fromStdString(name);
        if (QString found = ResolvePath(given, false); !found.isEmpty()) return found.toStdString();
        QString folder = QString::fromStdString(FDataDirectory).trimmed();
        if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        if (QString found = ResolvePath(folder + given, false); !found.isEmpty()) return found.toStdString();
        if (QString found = ResolvePath(folder + FilePart(given), false); !found.isEmpty()) return found.toStdString();
        if (!FEnvironmentFolder.empty()) {
            const QString home = QString::fromStdString(FEnvironmentFolder);
            if (QString found = ResolvePath(home + given, false); !found.isEmpty()) return found.toStdString();
            if (QString found = ResolvePath(home + FilePart(given), false); !found.isEmpty()) return found.toStdString();
        }
        bool tryFilename = false;
        if (!OnFileNotFound || tries == MAX_FILE_NOT_FOUND_TRIES) return {};
        Fire(OnFileNotFound, this, name, tryFilename);
        if (!tryFilename) return {};
    }
}

void TEarth5::SetDataDirectory(const std::string& Value)
{
    QString folder = QString::fromStdString(Value).trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) {
        // The separator the name already uses.
        const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
        folder += backslashes ? QLatin1Char('\\') : QLatin1Char('/');
    }
    FDataDirectory = folder.toStdString();
    if (!FDataDirectory.empty() && ResolvePath(folder, true).isEmpty()) Fire(OnDirectoryNotFound, this, FDataDirectory);
}
