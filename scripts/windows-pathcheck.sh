#!/usr/bin/env bash
# Finds every place where the programs turn a std::string (or a char pointer) into a path, or a
# path into a std::string, without PathFromUtf8 / Utf8FromPath: on Windows such a conversion reads
# or writes the text in the local code page, and a name such as "Zoë" or "声音" is lost. The
# MinGW compiler's own path and file-stream headers are copied and sharpened so that those
# conversions do not compile (a narrow string is no path source) or warn (path::string(), a file
# stream opened by a narrow name), and the core, the plugins and vxtool are compiled for
# diagnostics only into build-windows-pathcheck. No output but the summary means none is left.
#   scripts/windows-pathcheck.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VOX_PATHCHECK_BUILD_DIR:-build-windows-pathcheck}
compiler=x86_64-w64-mingw32-g++-posix
headers=$(dirname "$(echo '#include <filesystem>' | $compiler -std=c++20 -x c++ -M - | grep -o '[^ ]*/bits/fs_path.h' | head -1)")
headers=${headers%/bits}
probe=$(realpath -m "$build")/sharpened
mkdir -p "$probe/bits"

python3 - "$headers" "$probe" <<'EOF'
import sys
headers, probe = sys.argv[1], sys.argv[2]

def sharpen(name, changes):
    text = open(f"{headers}/{name}").read()
    for old, new in changes:
        if old not in text:
            sys.exit(f"{name}: the compiler's header has changed; this check needs updating ({old.strip()[:60]})")
        text = text.replace(old, new)
    open(f"{probe}/{name}", "w").write(text)

sharpen("bits/fs_path.h", [
    ("  // SFINAE constraint for Source parameters as required by [fs.path.req].",
     "  template<typename _Traits, typename _Alloc>\n"
     "    inline constexpr bool __is_path_src<basic_string<char, _Traits, _Alloc>> = false;\n"
     "  template<typename _Traits>\n"
     "    inline constexpr bool __is_path_src<basic_string_view<char, _Traits>> = false;\n"
     "  template<> inline constexpr bool __is_path_src<const char*> = false;\n"
     "  template<> inline constexpr bool __is_path_src<char*> = false;\n\n"
     "  // SFINAE constraint for Source parameters as required by [fs.path.req]."),
    ("    std::string    string() const;",
     '    [[deprecated("a path as text: Utf8FromPath")]] std::string    string() const;'),
    ("    std::string    generic_string() const;",
     '    [[deprecated("a path as text: Utf8FromPath")]] std::string    generic_string() const;'),
])
stream = '[[deprecated("a file stream by a narrow name: open it with PathFromUtf8")]] '
sharpen("fstream", [(f"      {what}(const {kind}", f"      {stream}{what}(const {kind}")
                    for what in ("basic_ifstream", "basic_ofstream", "basic_fstream", "open")
                    for kind in ("char* __s", "std::string& __s")])
EOF

# Compiles for diagnostics only and leaves an empty object, so that the build goes on to the end.
cat > "$probe/compile.sh" <<'EOF'
#!/usr/bin/env bash
out=
previous=
for argument in "$@"; do
  [[ $previous == -o ]] && out=$argument
  previous=$argument
done
"$@" -fsyntax-only
status=$?
[[ -n $out ]] && touch "$out"
exit $status
EOF
chmod +x "$probe/compile.sh"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE= \
  -DVOX_TESTS=OFF "-DCMAKE_CXX_FLAGS=-isystem $probe -O0" -DCMAKE_CXX_COMPILER_LAUNCHER="$probe/compile.sh" > /dev/null
ninja -C "$build" -k 0 -j2 > "$build/check.log" 2>&1 || true
# CLI11's own ExistingFile check turns its name into a path as it is; vxtool uses its own
# (cli/existingfile.h), but CLI11's is compiled with the header all the same.
found=$(grep -E "^[^ ]+:[0-9]+:[0-9]+: (error|warning)" "$build/check.log" | grep -v "/CLI/Validators.hpp:.*status(const char\*" | sort -u || true)
if [[ -n $found ]]; then
  echo "$found"
  echo "==== $(echo "$found" | wc -l) places turn text into a path or back without PathFromUtf8 / Utf8FromPath ($build/check.log)"
  exit 1
fi
echo "==== No path is made from a narrow string, nor turned back into one, outside PathFromUtf8 / Utf8FromPath"
