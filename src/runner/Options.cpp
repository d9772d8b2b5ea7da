/*
 * Fills an Options record from the command-line arguments. One pass reads them from left to right,
 * and an option that needs a value consumes the argument after it. Checks on combinations come
 * after the loop because options may be given in any order. Each failure in the parse sets a
 * message and returns false, with the record possibly half filled.
 */
#include "runner/Options.h"

#include <cerrno>
#include <cstdlib>

namespace runner {

// Hex is read as a 32-bit pattern and decimal as a signed number, so 0xFFFFFFFF gives -1 while
// 4294967295 is refused. out is written only on success.
bool ParseInt32(const std::string& text, int32_t& out) {
  if (text.empty()) return false;
  // A bare 0x is too short to count as hex and fails in the decimal branch, where strtoll stops at
  // the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  if (hex) {
    // strtoull accepts a sign and negates modulo 2^64, so without the sign test
    // 0x-FFFFFFFFFFFFFFFF would pass as 1.
    unsigned long long v = std::strtoull(begin + 2, &end, 16);
    if (errno || *end || end == begin + 2 || v > 0xFFFFFFFFull || begin[2] == '-' || begin[2] == '+')
      return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  long long v = std::strtoll(begin, &end, 10);
  if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

namespace {
// Refuses zero and any leading sign, even a plus, so a result is at least 1.
bool ParseCount(const std::string& text, int64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno || *end || v <= 0) return false;
  out = v;
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: tembrow [--headless] [--game-dir DIR] [--frames N] [--input FILE] [--trace FILE]\n"
         "               [--dump-state FILE] [--state FILE] [--scene ID[,ARG]] [--screenshot N=FILE]... "
         "[--fast]\n"
         "               [--fullscreen | --windowed] [--autoplay win|broke[:SEED] [--report FILE]]\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  out = Options{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not read again as an option. The next
    // argument is taken whatever it looks like: --input --fast makes --fast the file name.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--fast") {
      out.fast = true;
    } else if (a == "--fullscreen" || a == "--windowed") {
      const int want = a == "--fullscreen" ? 1 : 0;
      // A negative value means neither option was seen yet; repeating the same one is accepted.
      if (out.fullscreen >= 0 && out.fullscreen != want) {
        error = "--fullscreen and --windowed exclude each other";
        return false;
      }
      out.fullscreen = want;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a later bad argument still fails the whole call.
      out.help = true;
    } else if (a == "--game-dir") {
      if (!value(out.gameDir)) return false;
    } else if (a == "--input") {
      if (!value(out.inputPath)) return false;
    } else if (a == "--trace") {
      if (!value(out.tracePath)) return false;
    } else if (a == "--dump-state") {
      if (!value(out.dumpPath)) return false;
    } else if (a == "--autoplay") {
      if (!value(out.autoplay)) return false;
    } else if (a == "--report") {
      if (!value(out.reportPath)) return false;
    } else if (a == "--state") {
      if (!value(out.statePath)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseCount(v, out.frames)) {
        error = "--frames needs a positive whole number, not '" + v + "'";
        return false;
      }
    } else if (a == "--scene") {
      if (!value(v)) return false;
      std::string id = v, arg;
      // 3,0x10 gives scene 3 with argument 16, and 3 alone gives argument 0. A comma with nothing
      // after it is refused below.
      if (auto comma = v.find(','); comma != std::string::npos) {
        id = v.substr(0, comma);
        arg = v.substr(comma + 1);
      }
      int32_t parsedId = 0, parsedArg = 0;
      if (!ParseInt32(id, parsedId) || (!arg.empty() && !ParseInt32(arg, parsedArg)) ||
          (v.find(',') != std::string::npos && arg.empty())) {
        error = "--scene needs ID[,ARG] (ARG decimal or 0x hex), not '" + v + "'";
        return false;
      }
      out.haveScene = true;
      out.sceneId = parsedId;
      out.sceneArgument = parsedArg;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // Splits at the first equals sign, so 10=a=b.png means frame 10 and the path a=b.png.
      auto eq = v.find('=');
      Screenshot shot;
      if (eq == std::string::npos || eq + 1 >= v.size() || !ParseCount(v.substr(0, eq), shot.frame)) {
        error = "--screenshot needs N=FILE with a frame number N >= 1, not '" + v + "'";
        return false;
      }
      shot.path = v.substr(eq + 1);
      out.screenshots.push_back(shot);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // fullscreen is 0 or 1 here, which lets the message name the option that was given.
  if (out.headless && out.fullscreen >= 0) {
    error = std::string(out.fullscreen ? "--fullscreen" : "--windowed") +
            " needs the desktop back end: the headless back end has no window (drop --headless)";
    return false;
  }
  if (!out.autoplay.empty() && !out.inputPath.empty()) {
    error = "--autoplay and --input both drive the game; give one";
    return false;
  }
  if (!out.autoplay.empty() && !out.headless && !out.fast) {
    error = "--autoplay needs --headless or --fast (it sets the pace)";
    return false;
  }
  if (!out.reportPath.empty() && out.autoplay.empty()) {
    error = "--report is written by the autoplayer; add --autoplay";
    return false;
  }
  if (out.headless && !out.screenshots.empty()) {
    error =
        "--screenshot needs the desktop back end: the headless back end draws no pixels (drop --headless)";
    return false;
  }
  return true;
}

}  // namespace runner
