#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need, when any is missing.
# With "fuzz", also clang with libFuzzer and the symbolizer of its reports (tools/fuzz.sh).
# With "converter", also the office suite's headless converter that the Word import starts, so
# that its tests run for real (test.sh); any LibreOffice already installed serves, and is never
# replaced (the headless package conflicts with the full writer).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache lld pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libxml2-dev libxslt1-dev libxml2-utils
  libcurl4-openssl-dev
  libhunspell-dev hunspell-fr hunspell-en-us
  libicu-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth
  poppler-utils qpdf sharutils
  python3-pyftpdlib python3-aiosmtpd
)
for option in "$@"; do
  case "$option" in
    fuzz) packages+=(clang libclang-rt-dev llvm) ;;
    converter) command -v soffice >/dev/null || command -v libreoffice >/dev/null || packages+=(libreoffice-writer-nogui) ;;
    *) echo "install_deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
