# The game is killed while the level-up popup is up, before its reward is
# collected: no quit, no last commit, nothing of the game's own shutdown.
torvu=$1
data=$2
coproc game { exec "$torvu" --headless --data-dir "$data" --seed 1 --network on 2>&1; }
{
  echo "wait 12"
  echo "expect-scene Menu"
  echo "expect-active Canvas/LevelUpPopup"
  echo "echo the level-up popup is up"
} >&"${game[1]}"
# The bound only keeps a broken run from hanging the suite.
while read -r -t 600 line <&"${game[0]}"; do
  [[ "$line" == "the level-up popup is up" ]] && break
done
[[ "${line:-}" == "the level-up popup is up" ]] || { echo "the game ended before the popup came: $line" >&2; exit 1; }
pid=$game_PID
kill -KILL "$pid"
status=0
wait "$pid" || status=$?
[[ $status == $((128 + 9)) ]] || { echo "the game was not killed (status $status)" >&2; exit 1; }
echo "killed with the popup up"
