# The saved game is damaged between two starts (a cut write, a bad sector).
data=$2
printf 'not a saved game' >"$data/GameState.Gd"
