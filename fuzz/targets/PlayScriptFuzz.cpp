// The play-script parser: any text is either a list of valid commands or one reported line.
#include "FuzzTarget.h"

#include <sstream>

#include "app/PlayScript.h"

MOTEL_FUZZ_TARGET(PlayScript) {
    fuzz::Quiet();
    std::ostringstream out;
    const bool valid = CheckPlayScript(std::string(reinterpret_cast<const char*>(data), size), out);
    MOTEL_FUZZ_CHECK(valid == out.str().empty());
}
