# Shared by tools/run and tools/test: install missing Debian packages, build.
set -euo pipefail

VARDELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VARDELO_BUILD="$VARDELO_ROOT/build"

# What building and running the program needs.
VARDELO_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-dejavu-core fonts-liberation2
  libqt6sql6-sqlite libsqlite3-dev qtkeychain-qt6-dev libsecret-1-0 qt6-networkauth-dev libgmime-3.0-dev pkg-config)
# What the tests and benchmarks need besides: real SMTP servers (Postfix's
# smtp-sink and smtp-source, aiosmtpd), a private Dovecot for the mailbox
# reader, openssl for test certificates, and
# a Secret Service (gnome-keyring in a private D-Bus session) for the keyring;
# for the install check, an X server with xdotool, the desktop-entry and
# AppStream validators, dpkg-dev for the package's dependencies and lintian
# to check the package against Debian's policy, and Qt's lupdate to check
# that the texts can be extracted for translation.
VARDELO_TEST_PACKAGES=(postfix dovecot-imapd python3-aiosmtpd openssl gnome-keyring dbus-daemon
  xvfb xdotool x11-utils file desktop-file-utils appstream dpkg-dev qt6-l10n-tools lintian)
# What making the Debian package needs besides the build (tools/package):
# dpkg-shlibdeps for its dependencies, file for cpack's stripping.
VARDELO_PACKAGING_PACKAGES=(dpkg-dev file)

# What tools/fuzz needs besides: clang with its libFuzzer and sanitizer
# runtimes (Debian 12's clang is version 14).
VARDELO_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the given packages that are not installed yet.
install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # Postfix is wanted for its test tools only: no mail system is set up.
    echo "postfix postfix/main_mailer_type select No configuration" | as_root debconf-set-selections
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_vardelo() {
  local options=()
  # CI treats warnings as errors.
  if [ "${CI:-}" = "true" ]; then options+=(-DVARDELO_WERROR=ON); fi
  cmake -S "$VARDELO_ROOT" -B "$VARDELO_BUILD" "${options[@]}" "$@"
  cmake --build "$VARDELO_BUILD" -j "$(nproc)"
}
