#pragma once

#include <QString>

namespace qb {

// A folder or file named by the configuration. A relative one lies in the program folder, where
// the configuration itself is, whatever the folder the program was started from: the program
// folder joined with it, "." and ".." resolved by name, its separators made native, a final
// separator kept. An absolute one, and an empty value, are returned as written.
QString ConfiguredPath(const QString& value);

}  // namespace qb
