#include <cstddef>

#include "startup/options.h"
#include "screen/display_modes.h"
#include "pc98/dos/dos_file.h"

namespace {

constexpr const char* kProgramName = "MODAVU";

constexpr const char* kOptionLines[] = {
    "options:",
    " /c\t ＣＲＴを切り替えない",
    " /l\t スクロール時に要左ボタン",
    " /r<n>\t 右ボタンのモード(0=NORMAL,1=COMMENT(def.),2=COMMENT&INFO)",
    " /s\t ドラッグ時にマウスを消去",
    " /t\t 自動鑑賞モード",
    " /a<n>\t アーカイバの選択(n= 0..LHE, 1..LFD, 2..LHA)",
    " /o<s>\t アーカイバに渡すオプション (def. s='-mn2')",
    " /w<s>\t ワークディレクトリの指定",
    " /se\t セーブ後終了する",
    " /f\t FKISS拡張命令を無効にする",
    " /pcm=\t 使用するPCMプレーヤー (def.無し)",
    " /wav=\t WAVの内部再生する(1)／しない(0)　（要８６ボード）",
    " /?,/h\t このメッセージ",
    " /board= ボード種別 0:AUTO[def] 1:1MB 2:2MB 4:4MB E:WAB-EP I:GA-98NBx",
    " /memspeed=xx (xx=hex)メモリースピード[def=1c]",
    " /m=<n>\t 画面モード (def.=00)",
};

}  // namespace

void PrintUsage() {
  DosFile* out = DosStdout();
  DosPrintf(out, "\nUsage: %s [options] [.cnf] [.lzh .lzh ...]\n", kProgramName);
  for (const char* line : kOptionLines) DosPrintf(out, "%s\n", line);
  for (size_t i = 0; i < kDisplayModeCount; ++i) {
    const DisplayModeRecord& m = DisplayModeTable[i];
    DosPrintf(out, "    %02x: %4d x %-4d (%dHz) %s", m.mode, m.width, m.height, m.refresh, MonitorLabels[m.label]);
    if (i % 2 == 1) DosPrintf(out, "\n");
  }
}
