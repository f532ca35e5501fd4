#!/bin/sh
# Runs a command as a screen-reader user's session would: a private D-Bus
# session with the AT-SPI bus running (at-spi2-core), and Qt's bridge on.
#   dbus-run-session -- bench/with_atspi.sh ./build/bench/bench_batch 5000 --batch-only
set -e
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null' EXIT
for i in $(seq 1 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus 2>/dev/null | grep -q true; then
        break
    fi
    sleep 0.05
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
