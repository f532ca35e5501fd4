#!/usr/bin/env bash
# Installs Vardelo into a throw-away prefix and checks it as a desktop
# would: the file tree, the menu entry and the AppStream data, the installed
# program finding its help file, and the Debian package with its fields.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.vardelo.Vardelo

echo "== install into a temporary prefix"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
expected="bin/vardelo
share/applications/$id.desktop
share/doc/vardelo/changelog.gz
share/doc/vardelo/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/vardelo.1.gz
share/metainfo/$id.metainfo.xml
share/vardelo/Vardelo.HLP
share/vardelo/Vardelo.de.HLP
share/vardelo/Vardelo.fr.HLP
share/vardelo/translations/vardelo_de.qm
share/vardelo/translations/vardelo_en.qm
share/vardelo/translations/vardelo_fr.qm"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] || fail "installed files differ: $actual"
for size in 16 32 48 128; do
  file "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "$size x $size" || fail "icon $size is not ${size}px"
done

echo "== menu entry and AppStream data"
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
metainfo="$root/share/metainfo/$id.metainfo.xml"
# The developer with an id (developer_name is deprecated), the colours a
# software centre shows the program in, and a release with its notes.
grep -q '<developer_name>' "$metainfo" && fail "the deprecated developer_name is still there"
grep -q '<developer id="[^"]\+">' "$metainfo" || fail "no developer with an id"
[ "$(grep -c '<color type="primary" scheme_preference="\(light\|dark\)">#[0-9a-f]\{6\}</color>' "$metainfo")" = 2 ] \
  || fail "branding lacks a light and a dark colour"
grep -q '<release version="[0-9.]\+" date="[0-9-]\+">' "$metainfo" || fail "no release with notes"

echo "== the installed program finds its help file"
home="$work/home"
mkdir -p "$home/run" && chmod 700 "$home/run"
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb_pid <&3
read -r display <&3
export DISPLAY=":$display"
env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
  QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$root/bin/vardelo" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Vardelo 1\.0$' | head -1) || fail "the main window did not show"
xprop -id "$window" WM_CLASS | grep -q '"Vardelo"' || fail "WM_CLASS does not match StartupWMClass: $(xprop -id "$window" WM_CLASS)"
grep -qx 'StartupWMClass=Vardelo' "$root/share/applications/$id.desktop" || fail "StartupWMClass"
xdotool windowfocus --sync "$window" key F1
timeout 20 xdotool search --sync --name '^Vardelo Help - Welcome to Vardelo$' >/dev/null \
  || fail "the help window did not open at its first topic: $(xdotool search --name 'Vardelo Help' getwindowname %@ 2>/dev/null)"
kill "$program_pid"; wait "$program_pid" || true; program_pid=""

echo "== Debian package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$(ls "$build"/vardelo_*_*.deb | head -1)")
info=$(dpkg-deb -f "$deb" Package Version Section Architecture Depends Recommends)
echo "$info"
echo "$info" | grep -qx 'Package: vardelo' || fail "package name"
echo "$info" | grep -q '^Section: mail' || fail "section"
for needed in libqt6widgets6 libqt6network6 libqt6keychain1 libgmime-3.0-0 qt6-qpa-plugins libc6; do
  echo "$info" | grep -q "$needed" || fail "Depends lacks $needed"
done
# A keyring that offers the Secret Service, for passwords and sign-ins.
echo "$info" | grep -q '^Recommends: .*gnome-keyring' || fail "Recommends lacks a Secret Service keyring"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/vardelo/copyright | grep -q '^Files: \*' \
  || fail "the copyright file is not in the machine-readable form"
# Debian's policy, as lintian checks it: no errors (warnings are shown).
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges') || true
[ -n "$lintian_out" ] && echo "$lintian_out"
echo "$lintian_out" | grep -q '^E: ' && fail "lintian finds errors"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | LC_ALL=C sort)
[ "$contents" = "$(echo "$expected" | sed 's|^|usr/|' | LC_ALL=C sort)" ] || fail "package contents differ: $contents"
# Every dependency can be met from Debian's archive.
apt-get install -s -qq "$deb" >/dev/null || fail "apt cannot install the package"
echo "1 passed, 0 failed"
