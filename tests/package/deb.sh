#!/usr/bin/env bash
# The Debian package as a user gets it: made by scripts/package, its
# contents and declared dependencies checked, installed with dpkg into a
# temporary root, and the consumer built against what landed there.
#   deb.sh SOURCE BUILD WORK
# The root's package database is a copy of this machine's (status and file
# lists), so dpkg judges the declared dependencies against the packages
# installed here and refuses a file that one of them owns. dpkg
# unpacks as any user (--force-not-root) and checks the dependencies with a
# configuration that changes nothing (--no-act): the maintainer script, an
# ldconfig call, cannot run in a root that holds no shell.
set -euo pipefail
source=$1 build=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

deb=$("$source/scripts/package" "$build" | tail -1)
echo "== $deb"
lists=$build/package
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' > "$work/contents.txt"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expected=(usr/bin/qkrecover usr/bin/qklang usr/bin/qkform usr/bin/qkrecoverstrings
          usr/share/applications/qkrecoverstrings.desktop
          usr/share/icons/hicolor/scalable/apps/qkrecoverstrings.svg
          usr/share/doc/qklang/qkrecoverstrings.html usr/share/doc/qklang/guide/README.md
          usr/share/doc/qklang/examples/switchlanguages/CMakeLists.txt
          usr/lib/$multiarch/cmake/qklang/qklang-config.cmake
          usr/lib/$multiarch/cmake/qklang/qklang-config-version.cmake
          usr/lib/$multiarch/cmake/qklang/QkFormResources.cmake
          usr/lib/$multiarch/libqklang_runtime.so.0.2)
while read -r component; do
  expected+=("usr/lib/$multiarch/pkgconfig/qklang-$component.pc"
             "usr/lib/$multiarch/cmake/qklang/qklang-$component-targets.cmake")
done < "$lists/components.txt"
while read -r header; do expected+=("usr/include/qklang/$header"); done < "$lists/headers.txt"
missing=0
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents.txt" || { echo "not in the package: $path"; missing=1; }
done
[ $missing -eq 0 ]
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in qt6-qpa-plugins libpcre2-16-0 libqt6widgets6 libstdc++6; do
  # grep reads to the end: an early exit would fail the pipe.
  tr ',' '\n' <<< "$depends" | awk '{print $1}' | grep -x "$needed" >/dev/null || { echo "Depends lacks $needed"; exit 1; }
done

# What building against it needs is installed here (the consumer below needs
# it), so a misspelt name shows.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
for package in $(tr ',' ' ' <<< "$recommends"); do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -x "install ok installed" >/dev/null ||
    { echo "Recommends $package, which is no installed package here"; exit 1; }
done

echo "== dpkg into a temporary root"
root=$work/root
rm -rf "$root"
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
cp /var/lib/dpkg/info/*.list "$root/var/lib/dpkg/info/"
touch "$root/var/lib/dpkg/available"
dpkg=(dpkg --root="$root" --force-not-root --log=/dev/null)
"${dpkg[@]}" --unpack "$deb"
"${dpkg[@]}" --no-act --configure qklang
"${dpkg[@]}" -L qklang > "$work/installed.txt"
grep -qx /usr/include/qklang/runtime/qkcomp.h "$work/installed.txt"

echo "== the consumer against the installed package"
# The root stands in for /: its library folder is the one the system searches.
export LD_LIBRARY_PATH=$root/usr/lib/$multiarch
"$here/consumer.sh" "$source" "$lists" "$root/usr" "$work/consumer" shared
