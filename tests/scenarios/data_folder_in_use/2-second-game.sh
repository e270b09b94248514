# A second game started on the folder of a game that is running says so and
# ends at once, with a non-zero status, changing nothing but one log line:
# had it played on, each game would have overwritten what the other stored.
set -euo pipefail
torvu=$1
data=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/torvu-second-game.XXXXXX")
coproc first { exec "$torvu" --headless --data-dir "$data" --seed 1 --network on 2>&1; }
pid=$first_PID
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
echo "wait 12" >&"${first[1]}"
echo "echo the first game is in the menu" >&"${first[1]}"
# The bound only keeps a broken run from hanging the suite.
while read -r -t 600 line <&"${first[0]}"; do
  [[ "$line" == "the first game is in the menu" ]] && break
done
[[ "${line:-}" == "the first game is in the menu" ]] || { echo "the first game did not come up: ${line:-}" >&2; exit 1; }

files() { (cd "$data" && find . -type f ! -name torvu.log -print0 | sort -z | xargs -0 sha256sum); }
files >"$work/before"
cp "$data/torvu.log" "$work/log-before"

status=0
printf 'set-pref Cash int 999999\nquit\n' |
  "$torvu" --headless --data-dir "$data" --seed 1 --network on >"$work/said" 2>"$work/complained" || status=$?
[[ $status != 0 ]] || { echo "the second game ran on a folder in use" >&2; exit 1; }
grep -qF "torvu: the data folder $data is in use by another torvu" "$work/complained" ||
  { echo "the second game did not say why it ended:" >&2; cat "$work/complained" >&2; exit 1; }
[[ ! -s "$work/said" ]] || { echo "the second game ran commands:" >&2; cat "$work/said" >&2; exit 1; }
files | diff "$work/before" - || { echo "the second game changed the folder" >&2; exit 1; }
logged=$(diff "$work/log-before" "$data/torvu.log" | grep '^[<>]' || true)
[[ $(wc -l <<<"$logged") == 1 && "$logged" == "> "*"is in use by another torvu"* ]] ||
  { echo "the log did not gain exactly the one line:" >&2; echo "$logged" >&2; exit 1; }

echo "expect-pref Cash 200" >&"${first[1]}"
echo "quit" >&"${first[1]}"
status=0
wait "$pid" || status=$?
[[ $status == 0 ]] || { echo "the first game ended with status $status" >&2; exit 1; }
echo "the second game was refused"
