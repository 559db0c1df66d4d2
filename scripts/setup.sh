# shellcheck shell=bash
# Shared by play, test and bench, which source it: installs what is missing and builds.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The packages for "play", or for "test".
packages_for() {
    local last='$'
    [ "$1" = play ] && last='/^\[test\]/'
    sed -n "1,${last}p" "$root/scripts/packages.txt" | grep '^[a-z]'
}

install_packages() {
    local wanted missing sudo=()
    mapfile -t wanted < <(packages_for "$1")
    if ! grep -qsx 'ID=debian' /etc/os-release; then
        echo "This is not Debian, so nothing is installed for you. The build needs the equivalents of:" >&2
        echo "${wanted[*]}" | fold -s >&2
        return
    fi

    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" |
        grep -vxFf <(dpkg-query -Wf '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p'))
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}" >&2
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2 || true
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || {
        echo "Could not install the packages. As root, run: apt-get install ${missing[*]}" >&2
        return 1
    }
}

# One job for each core, but no more than the memory holds at a gigabyte each.
job_count() {
    local gigabytes
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) + 1 }' /proc/meminfo)
    echo "${JOBS:-$((gigabytes < $(nproc) ? gigabytes : $(nproc)))}"
}

# build PRESET TARGET...
build() {
    (cd "$root" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$(job_count)" --target "${@:2}") >&2
}
