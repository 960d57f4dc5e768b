#!/usr/bin/env bash
# morvik-exp on a real Slurm cluster of one node, started here from Debian's
# packages without systemd: munged with its own key and socket, slurmctld and
# slurmd with a slurm.conf of this host on free ports. An experiment is
# submitted with --slurm, collected, and compared with the same experiment
# run locally; its short runs share one task unless --per-task says
# otherwise; --status follows a job from its tasks' files; a task stopped
# with SIGTERM (as the time limit stops it) loses only its current run,
# which collect reports missing and a new submit runs; a tuning on the
# cluster, a job per round, makes the decisions of the same tuning here.
# Every daemon started here is stopped again, also when a step fails.
#
# Usage: slurm_test.sh MORVIK_EXP EXAMPLES_DIR
set -euo pipefail
exp=$(realpath "$1")
primjeri=$(realpath "$2")

for p in munged slurmctld slurmd sbatch squeue sinfo scancel; do
  if ! command -v "$p" >/dev/null; then
    echo "SKIP: $p is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done

# munge checks every folder on its socket's path: they must be
# world-executable, which a mktemp -d folder is not until chmod.
rad=$(mktemp -d /tmp/morvik-slurm-XXXXXX)
chmod 755 "$rad"
export SLURM_CONF=$rad/slurm.conf
cvor=$(hostname -s)

pokrenuti=()  # pid files of the daemons started here
zaustavi() {
  set +e
  if [ -e "$rad/slurmctld.pid" ]; then
    scancel --user="$(id -un)" 2>/dev/null
    for _ in $(seq 150); do
      [ -z "$(squeue -h 2>/dev/null)" ] && break
      sleep 0.2
    done
  fi
  for pid_datoteka in "${pokrenuti[@]}"; do
    [ -s "$pid_datoteka" ] || continue
    pid=$(cat "$pid_datoteka")
    kill "$pid" 2>/dev/null
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  rm -rf "$rad"
}
trap zaustavi EXIT

neuspjeh() {
  echo "FAIL: $*"
  for log in "$rad"/slurmctld.log "$rad"/slurmd.log "$rad"/munge/munged.log; do
    [ -e "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done
  exit 1
}

# A port nothing listens on (the daemons report success and die later when
# theirs is taken, so the node's state is checked below as well).
slobodan_port() {
  while :; do
    local port=$((20000 + RANDOM % 40000))
    local hex
    hex=$(printf ':%04X ' "$port")
    if ! grep -q "$hex" /proc/net/tcp /proc/net/tcp6 2>/dev/null; then
      echo "$port"
      return
    fi
  done
}

# --- munge: its own key (at least 32 bytes, readable by its owner only) --
mkdir "$rad/munge"
chmod 755 "$rad/munge"
head -c 1024 /dev/urandom >"$rad/munge/munge.key"
chmod 400 "$rad/munge/munge.key"
munged --socket="$rad/munge/munge.socket" --key-file="$rad/munge/munge.key" \
  --pid-file="$rad/munge/munged.pid" --log-file="$rad/munge/munged.log" \
  --seed-file="$rad/munge/munged.seed"
pokrenuti+=("$rad/munge/munged.pid")

# --- slurmctld and slurmd ---------------------------------------------------
pokreni_slurm() {
  local ctld_port slurmd_port
  ctld_port=$(slobodan_port)
  slurmd_port=$(slobodan_port)
  rm -rf "$rad/state" "$rad/spool"
  mkdir -p "$rad/state" "$rad/spool"
  cat >"$SLURM_CONF" <<KRAJ
ClusterName=morvik
SlurmctldHost=$cvor(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
AuthInfo=socket=$rad/munge/munge.socket
CredType=cred/munge
SlurmUser=$(id -un)
SlurmdUser=root
StateSaveLocation=$rad/state
SlurmdSpoolDir=$rad/spool
SlurmctldPidFile=$rad/slurmctld.pid
SlurmdPidFile=$rad/slurmd.pid
SlurmctldLogFile=$rad/slurmctld.log
SlurmdLogFile=$rad/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SchedulerParameters=batch_sched_delay=0
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
NodeName=$cvor NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=morvik Nodes=$cvor Default=YES MaxTime=INFINITE State=UP
KRAJ
  slurmctld -c
  pokrenuti+=("$rad/slurmctld.pid")
  slurmd
  pokrenuti+=("$rad/slurmd.pid")
  for _ in $(seq 150); do
    if [ "$(sinfo -h -n "$cvor" -o %T 2>/dev/null)" = idle ]; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

pokrenut=false
for _ in 1 2 3; do
  if pokreni_slurm; then
    pokrenut=true
    break
  fi
  # A port was taken after all: stop what started and try others.
  for d in slurmd slurmctld; do
    [ -s "$rad/$d.pid" ] && kill "$(cat "$rad/$d.pid")" 2>/dev/null
    rm -f "$rad/$d.pid"
  done
  sleep 1
done
$pokrenut || neuspjeh "the node did not become idle"

# --- An experiment on the cluster and the same one here --------------------
osnova() {  # the example with M and I set
  sed -e "s/^# M 50 /# M $1 /" -e "s/^# I 2000 /# I $2 /" "$primjeri/schaffer.ul"
}
mkdir "$rad/klaster" "$rad/lokalno"
osnova 20 2000 >"$rad/klaster/b.ul"
cp "$rad/klaster/b.ul" "$rad/lokalno/b.ul"
dizajn=(b.ul --runs 3 --vary VELPOP=30,60 --target 0.999 --summary sazetak.csv)

cd "$rad/klaster"
set +e
"$exp" "${dizajn[@]}" --slurm --time 5 --wait >tablica.txt 2>poruke.txt
status=$?
set -e
cat poruke.txt
[ $status -eq 0 ] || neuspjeh "morvik-exp --slurm --wait ended with $status"
grep -q "collected 6 runs; 6 of 6 runs done" poruke.txt || neuspjeh "not every run was collected"
# Six runs of milliseconds: one task.
grep -q '^#SBATCH --array=0-0$' b.exp.sbatch || neuspjeh "the short runs are not in one task"
grep -q '^#SBATCH --time=5$' b.exp.sbatch || neuspjeh "the job script has no time limit"
"$exp" --status b.exp.sqlite >stanje.txt
cat stanje.txt
grep -q "^experiment: 6 of 6 runs in the database$" stanje.txt || neuspjeh "--status does not count the runs"
grep -q "no longer in the queue): 1 tasks of 6 runs: 1 done" stanje.txt || neuspjeh "--status does not tell the task"

cd "$rad/lokalno"
"$exp" "${dizajn[@]}" --quiet >tablica.txt
for izvjestaj in b.exp/k0*-s*.out; do
  cmp "$izvjestaj" "$rad/klaster/$izvjestaj" || neuspjeh "$izvjestaj differs between the cluster and here"
done
[ "$(ls b.exp/k0*-s*.out | wc -l)" -eq 6 ] || neuspjeh "not 6 reports here"
cmp tablica.txt "$rad/klaster/tablica.txt" || neuspjeh "the tables differ"
cmp sazetak.csv "$rad/klaster/sazetak.csv" || neuspjeh "the summaries differ"

# --- Runs per task as asked -------------------------------------------------
mkdir "$rad/grupe"
cd "$rad/grupe"
osnova 20 2000 >g.ul
"$exp" g.ul --runs 5 --slurm --per-task 2 --wait >/dev/null 2>poruke.txt || neuspjeh "--per-task: $(cat poruke.txt)"
grep -q '^#SBATCH --array=0-2$' g.exp.sbatch || neuspjeh "5 runs by 2 are not 3 tasks"
grep -q "5 of 5 runs done" poruke.txt || neuspjeh "--per-task did not complete the experiment"

# --- A task stopped by SIGTERM, as the time limit stops it -----------------
# Its runs take about a second each, so that the second is still at work
# while --status looks and the task is stopped.
mkdir "$rad/rok"
cd "$rad/rok"
osnova 20 400000 >d.ul
"$exp" d.ul --runs 3 --slurm --tasks 1 2>poruke.txt
posao=$(sed -n 's/.*submitted job \([0-9]*\):.*/\1/p' poruke.txt)
[ -n "$posao" ] || neuspjeh "no job was submitted: $(cat poruke.txt)"
# Its runs belong to the job while it is in the queue: not run here too.
set +e
"$exp" d.ul --runs 3 --quiet >tablica.txt 2>poruke.txt
status=$?
set -e
[ $status -eq 6 ] || neuspjeh "a run here beside the job in the queue ended with $status, not 6: $(cat poruke.txt)"
grep -q "job $posao of this experiment is still in the queue, and its tasks run these runs" poruke.txt ||
  neuspjeh "the job in the queue was not named: $(cat poruke.txt)"
for _ in $(seq 600); do
  [ -e d.exp/k01-s0001.rez ] && break
  sleep 0.1
done
[ -e d.exp/k01-s0001.rez ] || neuspjeh "the first run of the task did not end"
for _ in $(seq 100); do
  [ -e d.exp/k01-s0002.out ] && break
  sleep 0.05
done
"$exp" --status d.exp.sqlite >stanje.txt
cat stanje.txt
grep -q "in the queue): 1 tasks of 3 runs: 0 done, 1 at work" stanje.txt || neuspjeh "--status does not see the task at work"
grep -q "runs: 1 finished, 0 ended otherwise, 1 in progress, 1 not begun" stanje.txt ||
  neuspjeh "--status does not tell the runs of the task at work"
scancel --signal=TERM --full "$posao"
for _ in $(seq 150); do
  [ -z "$(squeue -h)" ] && break
  sleep 0.2
done
set +e
"$exp" --collect d.exp.sqlite >/dev/null 2>poruke.txt
status=$?
set -e
cat poruke.txt
[ $status -eq 6 ] || neuspjeh "collect after the stopped task ended with $status, not 6"
grep -q "runs are missing (.*k01 seed 3)" poruke.txt || neuspjeh "the missing runs were not named"
"$exp" d.ul --runs 3 --slurm --tasks 1 --wait >/dev/null 2>poruke.txt
cat poruke.txt
grep -q "3 of 3 runs done" poruke.txt || neuspjeh "the new submit did not complete the experiment"

# --- A tuning: a job per round, the decisions of the same tuning here ------
mkdir "$rad/podesavanje" "$rad/podesavanje-lokalno"
osnova 10 300 >"$rad/podesavanje/t.ul"
cp "$rad/podesavanje/t.ul" "$rad/podesavanje-lokalno/t.ul"
utrka=(t.ul --tune VELPOP=20..60:10 --tune K_MUT=1,5 --budget 40 --quiet)
cd "$rad/podesavanje"
"$exp" "${utrka[@]}" --slurm >tablica.txt 2>poruke.txt || neuspjeh "the tuning on Slurm: $(cat poruke.txt)"
[ "$(grep -c 'submitted job' poruke.txt)" -ge 2 ] || neuspjeh "the tuning's rounds were not jobs of their own"
cd "$rad/podesavanje-lokalno"
"$exp" "${utrka[@]}" >tablica.txt 2>/dev/null
cmp tablica.txt "$rad/podesavanje/tablica.txt" || neuspjeh "the tuning's tables differ"
cmp t.tune.best.ul "$rad/podesavanje/t.tune.best.ul" || neuspjeh "the tuning's best differs"
for izvjestaj in t.tune/k*-s*.out; do
  cmp "$izvjestaj" "$rad/podesavanje/$izvjestaj" || neuspjeh "$izvjestaj differs between the cluster and here"
done

echo "PASS"
