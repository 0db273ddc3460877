#pragma once
// Files that hold secrets (the settings folder, the settings file with the sealed passwords,
// the password key file) must be readable by their owner alone. One restored from a backup or
// made by hand may not be: such a file is tightened to 0600 (a folder to 0700), as the caller
// then tells the user.
//
//   if (files::restrictToOwner(path) == files::OwnerOnly::Tightened) ...
#include <QString>

namespace files {

enum class OwnerOnly {
    Missing,   // no such file
    Already,   // nobody else had any access
    Tightened, // others had access; now only the owner has
    Failed,    // others have access and it could not be changed (not the owner)
};

OwnerOnly restrictToOwner(const QString &path);

} // namespace files
