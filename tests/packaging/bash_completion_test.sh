#!/usr/bin/env bash
# Drives calvaro-profile's bash completion as readline would and compares what it offers.
#   bash_completion_test.sh TOOL COMPLETION_FILE
set -o pipefail
tool=$1
completion=$2
failures=0

source /usr/share/bash-completion/bash_completion
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir folder
touch web.epfx OTHER.EPFX notes.txt preset.json

# A tool whose `fields` answers as the real one does, and one whose `fields` fails.
cat >listing-tool <<'TOOL'
#!/bin/sh
[ "$1" = fields ] || exit 2
cat <<'FIELDS'
common.enableAudio: boolean
common.width: integer, -2147483648–2147483647
aac.objectType: byte, 1–4; names: 1 MAIN, 2 LOW(Low Complexity), 3 SSR(scaleable sampling rate), 4 LTP(Long Term Prediction)
aac.bitrate: integer, bit/s; values: 96000, 120000, 128000
h264.preset: byte, 0–10; names: 0 ultrafast, 1 superfast, 2 veryfast, 5 medium(default), 8 veryslow, 10 user define
FIELDS
TOOL
printf '#!/bin/sh\nexit 2\n' >failing-tool
chmod +x listing-tool failing-tool

compopt() { local IFS=" "; completion_options+=" $*"; }

# Splits LINE into COMP_WORDS as readline does with the default COMP_WORDBREAKS (an "="
# is a word of its own), runs the completion and prints the offers, one a line, sorted.
offers() {
    local line=$1 word
    local -a raw
    COMP_WORDS=()
    read -ra raw <<<"$line"
    for word in "${raw[@]}"; do
        while [[ $word == *=* ]]; do
            COMP_WORDS+=("${word%%=*}" "=")
            word=${word#*=}
        done
        [[ -n $word ]] && COMP_WORDS+=("$word")
    done
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    completion_options=
    _calvaro_profile calvaro-profile "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local line=$1 expected actual
    expected=$(printf '%s\n' "${@:2}" | sed '/^$/d' | sort)
    actual=$(offers "$line")
    if [[ $actual != "$expected" ]]; then
        echo "FAIL: '$line'"
        echo "  expected: $(echo $expected)"
        echo "  offered:  $(echo $actual)"
        failures=$((failures + 1))
    fi
}

[[ $(complete -p calvaro-profile) == "complete -F _calvaro_profile calvaro-profile" ]] ||
    { echo "FAIL: complete -p calvaro-profile: $(complete -p calvaro-profile 2>&1)"; failures=$((failures + 1)); }

# Commands and options.
expect "$tool " show check write set diff fields ffmpeg handbrake from-handbrake test-encode rate-quality \
    -h --help --version
expect "$tool f" fields ffmpeg from-handbrake
expect "$tool t" test-encode
expect "$tool --v" --version
expect "$tool show --" --names
expect "$tool check --s" --strict
expect "$tool handbrake web.epfx --" --name
expect "$tool from-handbrake preset.json --p" --preset
expect "$tool handbrake web.epfx --name " ""
expect "$tool from-handbrake preset.json --preset " ""
expect "$tool test-encode --" --input --seconds --container --keep --json --no-quality
expect "$tool test-encode web.epfx --container " mp4 mkv flv ts
expect "$tool test-encode web.epfx --container m" mp4 mkv
expect "$tool test-encode web.epfx --seconds " ""
expect "$tool r" rate-quality
expect "$tool rate-quality --" --input --seconds --container --low --high --points \
    --target-ssim-db --target-psnr-db --set --json --csv
expect "$tool rate-quality --t" --target-ssim-db --target-psnr-db
expect "$tool rate-quality web.epfx --container f" flv
# A value taken by an option is no operand: the profile is still the one to complete.
expect "$tool rate-quality --low 0.5 --target-ssim-db 18 " web.epfx OTHER.EPFX folder
expect "$tool rate-quality web.epfx --points " ""
expect "$tool rate-quality web.epfx " ""

# Profiles by their extension in any case, folders to walk into; a preset file for from-handbrake.
expect "$tool show " web.epfx OTHER.EPFX folder
expect "$tool check web.epfx " web.epfx OTHER.EPFX folder
expect "$tool diff web.epfx " web.epfx OTHER.EPFX folder
expect "$tool diff web.epfx OTHER.EPFX " ""
expect "$tool ffmpeg w" web.epfx
expect "$tool set " web.epfx OTHER.EPFX folder
expect "$tool from-handbrake " preset.json folder
expect "$tool from-handbrake preset.json " web.epfx OTHER.EPFX folder
# Options anywhere: the operand's place is counted without them.
expect "$tool from-handbrake --preset Phone " preset.json folder
expect "$tool from-handbrake --preset Phone preset.json " web.epfx OTHER.EPFX folder
expect "$tool diff -- web.epfx " web.epfx OTHER.EPFX folder
expect "$tool ffmpeg web.epfx " ""
expect "$tool fields " ""
# test-encode: one profile; any file as the input and the kept output, whose values are
# no operand.
expect "$tool test-encode " web.epfx OTHER.EPFX folder
expect "$tool test-encode web.epfx " ""
expect "$tool test-encode web.epfx --input " web.epfx OTHER.EPFX folder notes.txt preset.json \
    listing-tool failing-tool
expect "$tool test-encode --input notes.txt --keep n" notes.txt
expect "$tool test-encode --seconds 2 --container mkv " web.epfx OTHER.EPFX folder

# Keys from the real tool, with "=" and no space after them.
expect "$tool set web.epfx h264." h264.rcMode= h264.bitrate= h264.qpConstant= h264.maxKeyInt= \
    h264.bPreset= h264.preset= h264.profile= h264.tune=
offers "$tool set web.epfx h264.t" >/dev/null
[[ $completion_options == " -o nospace" ]] ||
    { echo "FAIL: keys complete with options '$completion_options', not '-o nospace'"; failures=$((failures + 1)); }
expect "$tool set web.epfx aac." aac.mpegVersion= aac.objectType= aac.outputType= aac.bitrate=
expect "$tool set web.epfx common.f" common.framerate= common.framerateDefault=
expect "$tool set web.epfx h264.bitrate=1 c" common.name= common.description= common.enableAudio= \
    common.enableVideo= common.audioEncoder= common.videoEncoder= common.width= common.height= \
    common.framerate= common.framerateDefault= common.sizeDefault=

# Keys and names as the tool's `fields` lists them; names matched in any case and quoted.
list=$scratch/listing-tool
expect "$list set " web.epfx OTHER.EPFX folder
expect "$list set web.epfx x " common.enableAudio= common.width= aac.objectType= aac.bitrate= h264.preset=
expect "$list set web.epfx h264.preset=" ultrafast superfast veryfast 'medium\(default\)' veryslow 'user\ define'
expect "$list set web.epfx h264.preset=VE" veryfast veryslow
expect "$list set web.epfx h264.preset=u" ultrafast 'user\ define'
expect "$list set web.epfx aac.objectType=lo" 'LOW\(Low\ Complexity\)'
expect "$list set web.epfx aac.bitrate=12" 120000 128000
expect "$list set web.epfx common.enableAudio=" true false
expect "$list set web.epfx common.width=" ""
expect "$list set web.epfx common.nosuch=" ""

# A tool that cannot list its fields: the keys still come, names do not.
fail=$scratch/failing-tool
expect "$fail set web.epfx aac." aac.mpegVersion= aac.objectType= aac.outputType= aac.bitrate=
[[ $(offers "$fail set web.epfx x " | wc -l) -eq 23 ]] ||
    { echo "FAIL: a tool without fields does not yield 23 keys"; failures=$((failures + 1)); }
expect "$fail set web.epfx h264.preset=" ""

if ((failures)); then
    echo "$failures completion case(s) failed"
    exit 1
fi
echo "all completion cases pass"
