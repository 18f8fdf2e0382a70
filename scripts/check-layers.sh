#!/usr/bin/env bash
# Checks that the code under src/ keeps to its declared layers. Every folder src/<layer>/ with
# sources declares itself in its CMakeLists.txt with
#     orbyx_add_layer(<layer> [QT] DEPENDS <layer>...)
# and then: the declared dependencies have no cycle; a file of a layer includes ("X/...") only
# its own headers and those of the layers it reaches through DEPENDS; a layer not marked QT
# includes no Qt or OpenGL header and depends on no layer marked QT.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
# Exit status: 0 when all holds, 1 otherwise (every problem is reported on standard error).
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
if ! cd "$root" 2>/dev/null || [[ ! -d src ]]; then
  echo "check-layers: $root has no src/ folder" >&2
  exit 1
fi

problems=0
problem() {
  echo "$*" >&2
  problems=$((problems + 1))
}

# The sources of a folder, at any depth (or only in the folder itself with -maxdepth 1).
sources() {
  find "$@" -type f \( -name '*.h' -o -name '*.cpp' \)
}

while IFS= read -r file; do
  problem "$file: belongs to no layer (the sources live in folders src/<layer>/)"
done < <(sources src -maxdepth 1 | sort)

# The declarations: declared[layer], qt[layer] and depends[layer] (a space-separated list).
declare -A declared=() qt=() depends=()
for folder in src/*/; do
  layer=$(basename "$folder")
  lists=${folder}CMakeLists.txt
  calls=()
  if [[ -f $lists ]]; then
    # Comments dropped and lines joined, so that a call may span several lines.
    mapfile -t calls < <(sed 's/#.*//' "$lists" | tr '\n' ' ' |
      grep -oiE 'orbyx_add_layer[[:space:]]*\([^)]*\)' || true)
  fi
  if ((${#calls[@]} == 0)); then
    if [[ -z $(sources "$folder" | head -n 1) ]]; then
      continue
    elif [[ -f $lists ]]; then
      problem "$folder: has sources but $lists declares no layer with orbyx_add_layer(...)"
    else
      problem "$folder: has sources but no CMakeLists.txt declaring its layer"
    fi
    continue
  fi
  if ((${#calls[@]} > 1)); then
    problem "$lists: ${#calls[@]} orbyx_add_layer calls; a folder declares one layer"
  fi
  arguments=${calls[0]#*(}
  read -ra words <<<"${arguments%)}"
  words=("${words[@]//\"/}")
  if [[ ${words[0]:-} != "$layer" ]]; then
    problem "$lists: orbyx_add_layer names '${words[0]:-}', not its folder '$layer'"
  fi
  declared[$layer]=1
  depends[$layer]=""
  in_depends=0
  for word in "${words[@]:1}"; do
    if ((in_depends)); then
      depends[$layer]+=" $word"
    elif [[ $word == QT ]]; then
      qt[$layer]=1
    elif [[ $word == DEPENDS ]]; then
      in_depends=1
    else
      problem "$lists: unexpected '$word' in orbyx_add_layer (QT or DEPENDS expected)"
    fi
  done
done

layers=()
if ((${#declared[@]} > 0)); then
  mapfile -t layers < <(printf '%s\n' "${!declared[@]}" | sort)
fi

for layer in "${layers[@]}"; do
  for dependency in ${depends[$layer]}; do
    if [[ ! -d src/$dependency ]]; then
      problem "src/$layer/CMakeLists.txt: dependency '$dependency' names no folder under src/"
    elif [[ -z ${declared[$dependency]:-} ]]; then
      problem "src/$layer/CMakeLists.txt: dependency '$dependency' is not a declared layer"
    elif [[ -z ${qt[$layer]:-} && -n ${qt[$dependency]:-} ]]; then
      problem "src/$layer/CMakeLists.txt: $layer is not marked QT but depends on $dependency," \
        "which is marked QT"
    fi
  done
done

# Cycles, by a depth-first walk; each cycle is reported once, as the path that closes it.
declare -A visit_state=()  # 1 while on the current path, 2 once every layer below is done
visit() {
  local layer=$1
  shift
  local path=("$@" "$layer") dependency
  visit_state[$layer]=1
  for dependency in ${depends[$layer]}; do
    [[ -n ${declared[$dependency]:-} ]] || continue
    if [[ ${visit_state[$dependency]:-} == 1 ]]; then
      local cycle="" on_cycle=0 step
      for step in "${path[@]}"; do
        if [[ $step == "$dependency" ]]; then
          on_cycle=1
        fi
        if ((on_cycle)); then
          cycle+="$step -> "
        fi
      done
      problem "the declared dependencies have a cycle: $cycle$dependency"
    elif [[ -z ${visit_state[$dependency]:-} ]]; then
      visit "$dependency" "${path[@]}"
    fi
  done
  visit_state[$layer]=2
}
for layer in "${layers[@]}"; do
  [[ -n ${visit_state[$layer]:-} ]] || visit "$layer"
done

# reachable["a b"] is set when layer a reaches layer b through DEPENDS; reach[a] lists them.
declare -A reachable=() reach=()
for layer in "${layers[@]}"; do
  read -ra pending <<<"${depends[$layer]}"
  found=()
  while ((${#pending[@]} > 0)); do
    dependency=${pending[0]}
    pending=("${pending[@]:1}")
    [[ -z ${reachable["$layer $dependency"]:-} ]] || continue
    reachable["$layer $dependency"]=1
    found+=("$dependency")
    read -ra below <<<"${depends[$dependency]:-}"
    pending+=("${below[@]}")
  done
  reach[$layer]=${found[*]}
done

# The includes of the files given: FILE, LINE, the delimiter (" or <) and the included path.
list_includes() {
  # shellcheck disable=SC2016 # the $ are awk's fields
  awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*["<][^">]*[">]/) {
         include = substr($0, RSTART, RLENGTH)
         sub(/^[^"<]*/, "", include)
         print FILENAME "\t" FNR "\t" substr(include, 1, 1) "\t" substr(include, 2, length(include) - 2)
       }' "$@"
}

files=0 layer_includes=0
for layer in "${layers[@]}"; do
  mapfile -t layer_files < <(sources "src/$layer" | sort)
  ((${#layer_files[@]} > 0)) || continue
  files=$((files + ${#layer_files[@]}))
  includes=$(list_includes "${layer_files[@]}")
  while IFS=$'\t' read -r file line delimiter target; do
    [[ -n $file ]] || continue
    if [[ $delimiter == '"' ]]; then
      included=${target%%/*}
      [[ $target == */* && -d src/$included ]] || continue
      layer_includes=$((layer_includes + 1))
      if [[ $included != "$layer" && -z ${reachable["$layer $included"]:-} ]]; then
        problem "$file:$line: #include \"$target\": $layer does not reach $included through" \
          "DEPENDS (it reaches: ${reach[$layer]:-no layer})"
      fi
    elif [[ -z ${qt[$layer]:-} && ($target == Q* || $target == GL/*) ]]; then
      problem "$file:$line: #include <$target>: $layer is not marked QT, so it may include" \
        "no Qt or OpenGL header"
    fi
  done <<<"$includes"
done

if ((problems > 0)); then
  echo "check-layers: $problems problem(s) in the layers of $PWD/src" >&2
  exit 1
fi
qt_free=0
for layer in "${layers[@]}"; do
  [[ -n ${qt[$layer]:-} ]] || qt_free=$((qt_free + 1))
done
echo "check-layers: ${#layers[@]} layers ($qt_free Qt-free), $files files and $layer_includes" \
  "includes of layer headers, all as declared"
