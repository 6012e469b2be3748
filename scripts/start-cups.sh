#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a CUPS scheduler reachable from this machine only and gives it a
# default queue, e2e-pdf, that keeps every job's document as it was sent:
# the end-to-end tests read the text of what the programs printed.
# Safe to run again; needs root. Prints the folder that receives the jobs.
set -euo pipefail

queue=e2e-pdf
jobs_dir=/var/spool/e2e-pdf
backend=/usr/lib/cups/backend/e2e-pdf
conf=/etc/cups/cupsd-e2e.conf

if [ "$(id -u)" -ne 0 ]; then
  echo "start-cups.sh: needs root (it configures the CUPS scheduler)" >&2
  exit 1
fi

mkdir -p "$jobs_dir" /run/cups
chmod 0755 "$jobs_dir"

# A raw queue hands the document to its backend unfiltered, so the PDF that
# Qt produced arrives byte for byte. Mode 0700 makes cupsd run it as root,
# which may write into the jobs folder. The copy is renamed into place so a
# reader never sees half a file.
cat >"$backend.new" <<EOF
#!/bin/sh
# CUPS backend: keeps each job's document as $jobs_dir/job-<id>.pdf and its
# copies and options as $jobs_dir/job-<id>.options.
if [ \$# -eq 0 ]; then
  echo 'direct $queue "Unknown" "Keeps each job as a file"'
  exit 0
fi
target="$jobs_dir/job-\$1.pdf"
# The job's copies and options as CUPS passed them, beside the document,
# in place before it: a test reads what the program asked for.
printf 'copies=%s\noptions=%s\n' "\$4" "\$5" >"$jobs_dir/job-\$1.options" || exit 1
chmod 0644 "$jobs_dir/job-\$1.options"
if [ -n "\$6" ]; then cat "\$6"; else cat; fi >"\$target.part" || exit 1
chmod 0644 "\$target.part" && mv "\$target.part" "\$target"
EOF
chown root:root "$backend.new"
chmod 0700 "$backend.new"
mv "$backend.new" "$backend"

# Local clients only: the domain socket and the loopback port, no browsing
# or sharing, and no idle exit (nothing would start the scheduler again). A
# job that fails is dropped rather than stopping the queue for the next one.
cat >"$conf" <<EOF
LogLevel warn
ErrorPolicy abort-job
Listen localhost:631
Listen /run/cups/cups.sock
Browsing No
DefaultShared No
WebInterface No
IdleExitTimeout 0
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Location /admin>
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The answer is read in English, whatever language the caller's locale asks for.
scheduler_running() { LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running"; }

if ! scheduler_running; then
  cupsd -c "$conf"
  for _ in $(seq 1 100); do
    scheduler_running && break
    sleep 0.1
  done
  scheduler_running || { echo "start-cups.sh: cupsd did not start" >&2; exit 1; }
fi

# -E after -p: the queue is enabled and accepts jobs, also if it was stopped.
lpadmin -p "$queue" -E -v "$queue:$jobs_dir" -D "Keeps each job as a PDF file"
lpadmin -d "$queue"
echo "$jobs_dir"
