#!/usr/bin/env bash
# Runs ONE command inside Debian's own kernel (linux-image-amd64) in qemu and returns its status.
#
#   scripts/vm.sh [--share DIR] [--] COMMAND [ARG...]
#
# The guest sees the host's root read-only (9p) under a tmpfs overlay, so host-built programs
# run unchanged and anything may be written or installed (a .deb too) without touching the
# host; DIR (default: this work tree) is shared writable at its own path. systemd-udevd from
# the host's root runs in the guest, with a coldplug of the input, hidraw, hid and misc
# subsystems. The command runs as root in the current folder, with /dev/uhid and /dev/uinput;
# its output (stdout and stderr) is printed as it comes.
#
# A small initramfs (busybox and the kernel modules below) is built on first use into
# $SUITE_VM_CACHE (default ~/.cache/tablet-suite-vm). KVM when the host can really use it,
# TCG otherwise. SUITE_VM_CPUS (2), SUITE_VM_MEMORY (MiB, 2048), SUITE_VM_TIMEOUT (seconds,
# 3000) tune the machine; the sanitizers' options and the variables named in SUITE_VM_PASS_ENV
# go into the guest. The console log of the last run is kept in the cache folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SHARE="$ROOT"
while (($#)); do
  case "$1" in
    --share) SHARE="$(cd "$2" && pwd)"; shift 2 ;;
    --) shift; break ;;
    -*) echo "usage: $0 [--share DIR] [--] COMMAND [ARG...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
(($#)) || { echo "usage: $0 [--share DIR] [--] COMMAND [ARG...]" >&2; exit 2; }

CACHE="${SUITE_VM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablet-suite-vm}"
CPUS="${SUITE_VM_CPUS:-2}"
MEMORY="${SUITE_VM_MEMORY:-2048}"
TIMEOUT="${SUITE_VM_TIMEOUT:-3000}"
MODULES=(virtio_pci virtio_console 9p 9pnet_virtio overlay evdev uinput uhid hid_generic hid_multitouch hidraw)

for tool in qemu-system-x86_64 xz cpio modprobe; do
  command -v "$tool" >/dev/null || { echo "vm: $tool is missing (see scripts/packages.txt)" >&2; exit 2; }
done
[[ -x /bin/busybox ]] || { echo "vm: busybox-static is missing" >&2; exit 2; }

# Debian's newest kernel that has its modules.
KVER=""
for image in $(ls -v /boot/vmlinuz-* 2>/dev/null); do
  v="${image#/boot/vmlinuz-}"
  [[ -f "/lib/modules/$v/modules.dep" ]] && KVER="$v"
done
[[ -n "$KVER" ]] || { echo "vm: no kernel with modules in /boot (install linux-image-amd64)" >&2; exit 2; }

# The stage run by the initramfs: changes with this script, so the cache key holds its hash.
read -r -d '' INIT <<'EOF' || true
#!/bin/busybox sh
/bin/busybox mkdir -p /proc /sys /dev /host /rw /newroot
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t sysfs sysfs /sys
/bin/busybox mount -t devtmpfs devtmpfs /dev
for m in $(/bin/busybox cat /modules/order); do /bin/busybox insmod /modules/$m 2>/dev/null; done
fail() { echo "vm-init: $*"; /bin/busybox reboot -f; }
/bin/busybox mount -t 9p -o ro,trans=virtio,version=9p2000.L,cache=loose,msize=512000 hostroot /host || fail "no host root"
/bin/busybox mount -t tmpfs -o mode=0755 rw /rw
/bin/busybox mkdir -p /rw/upper /rw/work
/bin/busybox mount -t overlay -o lowerdir=/host,upperdir=/rw/upper,workdir=/rw/work overlay /newroot || fail "no overlay"
/bin/busybox mount -t tmpfs -o mode=0755 run /newroot/run
/bin/busybox mount -t tmpfs -o mode=1777 tmp /newroot/tmp
/bin/busybox mkdir -p /newroot/run/vm
/bin/busybox mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000 run /newroot/run/vm || fail "no run folder"
share=$(/bin/busybox cat /newroot/run/vm/share)
/bin/busybox mkdir -p "/newroot$share"
/bin/busybox mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000 share "/newroot$share" || fail "no share"
/bin/busybox mount --move /dev /newroot/dev
/bin/busybox mount --move /proc /newroot/proc
/bin/busybox mount --move /sys /newroot/sys
exec /bin/busybox switch_root /newroot /bin/bash /run/vm/stage2
EOF
MODHASH="$(printf '%s\n' "${MODULES[@]}" "$INIT" | sha256sum | cut -c1-12)"
KDIR="$CACHE/$KVER"
VMLINUX="$KDIR/vmlinux"
INITRD="$KDIR/initrd-$MODHASH.cpio"
mkdir -p "$KDIR"

if [[ ! -s "$VMLINUX" ]]; then
  # The PVH entry of the uncompressed kernel skips the boot loader and the decompressor.
  offset="$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "/boot/vmlinuz-$KVER" | head -1 | cut -d: -f1)"
  [[ -n "$offset" ]] || { echo "vm: /boot/vmlinuz-$KVER is not xz-compressed" >&2; exit 2; }
  tail -c +"$((offset + 1))" "/boot/vmlinuz-$KVER" | xz -dc >"$VMLINUX.tmp" 2>/dev/null || true
  [[ "$(head -c 4 "$VMLINUX.tmp" | od -An -c | tr -d ' ')" == "177ELF" ]] || { echo "vm: cannot extract the kernel" >&2; exit 2; }
  mv "$VMLINUX.tmp" "$VMLINUX"
fi

if [[ ! -s "$INITRD" ]]; then
  tree="$(mktemp -d)"
  trap 'rm -rf "$tree"' EXIT
  mkdir -p "$tree/bin" "$tree/modules"
  cp /bin/busybox "$tree/bin/busybox"
  printf '%s\n' "$INIT" >"$tree/init"
  chmod +x "$tree/init"
  : >"$tree/modules/order"
  while read -r kind path _; do
    [[ "$kind" == insmod ]] || continue
    name="$(basename "$path")"
    name="${name%.xz}"; name="${name%.zst}"
    grep -qx "$name" "$tree/modules/order" && continue
    case "$path" in
      *.xz) xz -dc "$path" >"$tree/modules/$name" ;;
      *.zst) zstd -qdc "$path" >"$tree/modules/$name" ;;
      *) cp "$path" "$tree/modules/$name" ;;
    esac
    echo "$name" >>"$tree/modules/order"
  done < <(for m in "${MODULES[@]}"; do modprobe -S "$KVER" --show-depends "$m" 2>/dev/null || true; done)
  (cd "$tree" && find . | LC_ALL=C sort | cpio -o -H newc --quiet) >"$INITRD.tmp"
  mv "$INITRD.tmp" "$INITRD"
  rm -rf "$tree"
  trap - EXIT
fi

# KVM only where the host CPU offers virtualisation: a /dev/kvm without vmx/svm hangs the guest.
ACCEL=(-accel tcg,thread=multi -cpu max)
if [[ -r /dev/kvm && -w /dev/kvm ]] && grep -qwE 'vmx|svm' /proc/cpuinfo; then
  ACCEL=(-accel kvm -cpu host)
  echo "vm: kernel $KVER, KVM"
else
  echo "vm: kernel $KVER, TCG (no usable KVM)"
fi

RUN="$(mktemp -d "${TMPDIR:-/tmp}/tablet-vm.XXXXXX")"
cleanup() { [[ -n "${QEMU_PID:-}" ]] && kill "$QEMU_PID" 2>/dev/null; rm -rf "$RUN"; }
trap cleanup EXIT
printf '%s' "$SHARE" >"$RUN/share"
{
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS ${SUITE_VM_PASS_ENV:-}; do
    [[ -n "${!name+set}" ]] && printf 'export %s=%q\n' "$name" "${!name}"
  done
  printf 'cd %q 2>/dev/null || cd /\n' "$PWD"
  printf 'exec'
  printf ' %q' "$@"
  printf '\n'
} >"$RUN/command"
cat >"$RUN/stage2" <<'EOF'
# PID 1 in the guest's root: a minimal system around the one command, then power off.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
out=$(ls -d /sys/class/virtio-ports/* | while read -r p; do [[ "$(cat "$p/name")" == out ]] && echo "/dev/${p##*/}"; done)
status=$(ls -d /sys/class/virtio-ports/* | while read -r p; do [[ "$(cat "$p/name")" == status ]] && echo "/dev/${p##*/}"; done)
exec >"$out" 2>&1
mkdir -p /dev/pts /dev/shm /run/udev
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
ln -sf /proc/self/fd /dev/fd
hostname tablet-vm
if [[ -x /lib/systemd/systemd-udevd ]]; then
  /lib/systemd/systemd-udevd --daemon 2>/dev/console
  udevadm trigger --action=add --subsystem-match=input --subsystem-match=hidraw --subsystem-match=hid \
    --subsystem-match=misc
  udevadm settle --timeout=60
else
  echo "vm: no systemd-udevd on the host: running without udev"
fi
bash /run/vm/command
rc=$?
echo $rc >"$status"
sync
reboot -f >/dev/console 2>&1
EOF

# qemu's stdin stays open (a port backed by stdio sees EOF as closed); outputs are files read back live.
: >"$RUN/out"
qemu-system-x86_64 -nodefaults -no-user-config -no-reboot -display none -vga none \
  "${ACCEL[@]}" -smp "$CPUS" -m "$MEMORY" \
  -kernel "$VMLINUX" -initrd "$INITRD" \
  -append "console=ttyS0 acpi=off cryptomgr.notests panic=-1 quiet loglevel=4 rdinit=/init" \
  -serial "file:$CACHE/console.log" \
  -virtfs "local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap" \
  -virtfs "local,path=$RUN,mount_tag=run,security_model=none,multidevs=remap" \
  -virtfs "local,path=$SHARE,mount_tag=share,security_model=none,multidevs=remap" \
  -device virtio-serial-pci \
  -chardev "file,id=out,path=$RUN/out" -device virtserialport,chardev=out,name=out \
  -chardev "file,id=status,path=$RUN/status" -device virtserialport,chardev=status,name=status \
  </dev/null &
QEMU_PID=$!
tail -n +1 -f --pid="$QEMU_PID" "$RUN/out" &
TAIL_PID=$!
started=$SECONDS
while kill -0 "$QEMU_PID" 2>/dev/null; do
  if ((SECONDS - started > TIMEOUT)); then
    echo "vm: no end after ${TIMEOUT}s: stopping the guest" >&2
    kill "$QEMU_PID"
    break
  fi
  sleep 1
done
wait "$QEMU_PID" 2>/dev/null || true
QEMU_PID=""
wait "$TAIL_PID" 2>/dev/null || true
rc="$(tr -dc 0-9 <"$RUN/status" 2>/dev/null || true)"
if [[ -z "$rc" ]]; then
  echo "vm: the guest ended without a status; console: $CACHE/console.log" >&2
  tail -n 20 "$CACHE/console.log" >&2 || true
  exit 125
fi
exit "$rc"
