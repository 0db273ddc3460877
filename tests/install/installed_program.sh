#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop entry, the metadata and the
# icons, and starts the installed program offscreen with a fresh HOME as a user that is not root
# (nobody, when the tests run as root): the splash, the main window (its settings file appears),
# then the end of a desktop session (SIGTERM) closes it with exit status 0, having written
# nothing under the prefix.
set -euo pipefail
build=${1:?build folder}
work=$(mktemp -d /tmp/qova-install.XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/program.log" ] && cat "$work/program.log" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

id=example.qova_admin.QovaAdmin
[ -L "$prefix/bin/qova-admin" ] || fail "no link bin/qova-admin"
for f in lib/qova-admin/qova-admin lib/qova-admin/dididariv.db lib/qova-admin/master.db \
         lib/qova-admin/linguagens/ingles.dat lib/qova-admin/linguagens/portugues_brasil.dat \
         lib/qova-admin/manual/ingles.html lib/qova-admin/manual/portugues.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/48x48/apps/qova-admin.png share/icons/hicolor/256x256/apps/qova-admin.png; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "AppStream metadata"; }

home=$work/home
mkdir -p "$home"
run_as=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$work"
  chown nobody: "$home"
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
touch "$work/installed.stamp"
env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/qova-install-test \
  "${run_as[@]}" "$prefix/bin/qova-admin" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  [ -f "$home/.dididariv/qovauser.db" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
  sleep 0.1
done
[ -f "$home/.dididariv/qovauser.db" ] || fail "no settings file after 30 s"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended after start-up"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"
[ "$(stat -c %a "$home/.dididariv")" = 700 ] || fail "settings folder not private"
changed=$(find "$prefix" -newer "$work/installed.stamp" | head -5)
[ -z "$changed" ] || fail "the program wrote under the prefix: $changed"
echo "installed program started and closed"
