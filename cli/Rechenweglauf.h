// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// fravo-batch --rechenweg: the displacement method step by step for a data set,
// as text on stdout (protocol/Rechenweg.h).

#include <string>

namespace fravo::batch {

// The Rechenweg of the data-set text: exit status 0 success, 1 input error or a
// calculation cut short (the steps solved so far are printed), 2 no folder for
// the check's temporary file.
int schreibeRechenweg(const std::string& text);

} // namespace fravo::batch
