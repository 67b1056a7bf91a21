# Sourced by the whole-program benchmarks: runs under /usr/bin/time -v pinned
# to some cores, their figures kept per program and cores, and medians.
# Needs $work, a scratch folder.

# The pattern qkrecover assembles for the six default methods, Pascal (*...*) comments.
recover_pattern='(GetText|GetTextOrDefault|GetTextC|GetTextOrDefaultC|GetTextW|GetTextOrDefaultW)\s*\(\s*\'"'"'([\d\w\s]*)\'"'"'\s*\(\*([\d\w\s\(\-\+\.\'"'"'\"\(\{\}\[\]\=\\\|\/\?\,\>\<\;\:\)\_\&\^\%\$\#\@\!\`\~\№]*)\s*\*\)\s*\)'

# timed NAME CPUS COMMAND...: one run on CPUS; "elapsed processor peak-KiB faults" appended to
# $work/NAME.CPUS, the output to $work/NAME.out.
timed() {
  local name=$1 cpus=$2
  shift 2
  /usr/bin/time -v -o "$work/time" taskset -c "$cpus" "$@" >"$work/$name.out" 2>/dev/null || true
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
    /User time/ { u = $2 } /System time/ { y = $2 } /Maximum resident/ { m = $2 }
    /Major \(requiring I\/O\) page faults/ { f1 = $2 } /Minor \(reclaiming a frame\) page faults/ { f2 = $2 }
    END { print s, u + y, m, f1 + f2 }' "$work/time" >>"$work/$name.$cpus"
}

# medians NAME CPUS -> "elapsed processor peak-KiB faults", each the median of its own column.
medians() {
  local column
  for column in 1 2 3 4; do
    cut -d' ' -f"$column" "$work/$1.$2" | sort -g | awk '{ v[NR] = $1 } END { printf "%s ", v[int((NR + 1) / 2)] }'
  done
  echo
}

calc() { awk "BEGIN { print $1 }"; }
