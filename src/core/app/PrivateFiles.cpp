/*
 * Closes files to group and others, by umask for new ones and chmod for existing ones.
 */
#include "core/app/PrivateFiles.h"

#include <QFileInfo>

#include <sys/stat.h>

void PrivateFiles::restrictNewFiles()
{
    ::umask(S_IRWXG | S_IRWXO);
}

void PrivateFiles::tighten(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        // chmod() follows links and would change the target, so links are skipped.
        if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        // 0644 becomes 0600, 0755 becomes 0700.
        if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            ::chmod(name.constData(), info.st_mode & S_IRWXU);
    }
}
