#pragma once

#include <QStringList>

// The program's files hold other people's addresses and names: every file
// it creates is readable by the user only (0600), every folder 0700.
namespace PrivateFiles {

// From now on, for every file and folder this process creates.
void restrictNewFiles();
// Files and folders made before (by an earlier version) lose the group's
// and others' access; a path that does not exist is passed by.
void tighten(const QStringList& paths);

} // namespace PrivateFiles
