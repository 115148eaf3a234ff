<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Calvaro</name>
    <message>
        <source>Calvaro，版本 %1</source>
        <translation>Calvaro, version %1</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>重新载入</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>平均码率(kbit/s)</source>
        <translation>Average bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>恒定量化器</source>
        <translation>Constant quantizer</translation>
    </message>
    <message>
        <source>恒定码率(kbit/s)</source>
        <translation>Constant bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>导入(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于 Calvaro</source>
        <translation>About Calvaro</translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>描述:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>媒体类型</source>
        <translation>Media types</translation>
    </message>
    <message>
        <source>视   频:</source>
        <translation>Video:</translation>
    </message>
    <message>
        <source>视频编码器</source>
        <translation>Video encoder</translation>
    </message>
    <message>
        <source>音   频:</source>
        <translation>Audio:</translation>
    </message>
    <message>
        <source>音频编码器</source>
        <translation>Audio encoder</translation>
    </message>
    <message>
        <source>媒体属性</source>
        <translation>Media properties</translation>
    </message>
    <message>
        <source>视频大小:</source>
        <translation>Video size:</translation>
    </message>
    <message>
        <source>视频宽度</source>
        <translation>Video width</translation>
    </message>
    <message>
        <source>视频高度</source>
        <translation>Video height</translation>
    </message>
    <message>
        <source>与输入相同</source>
        <translation>Same as input</translation>
    </message>
    <message>
        <source>视频大小与输入相同</source>
        <translation>Video size same as input</translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>帧率与输入相同</source>
        <translation>Frame rate same as input</translation>
    </message>
    <message>
        <source>编码方式:</source>
        <translation>Rate control:</translation>
    </message>
    <message>
        <source>码率(Kbit/s):</source>
        <translation>Bitrate (kbit/s):</translation>
    </message>
    <message>
        <source>码率滑块</source>
        <translation>Bitrate slider</translation>
    </message>
    <message>
        <source>最大关键帧间隔:</source>
        <translation>Max keyframe interval:</translation>
    </message>
    <message>
        <source>启用Presets</source>
        <translation>Use presets</translation>
    </message>
    <message>
        <source>MPEG版本:</source>
        <translation>MPEG version:</translation>
    </message>
    <message>
        <source>复杂度:</source>
        <translation>Object type:</translation>
    </message>
    <message>
        <source>码率(kbit/s):</source>
        <translation>Bitrate (kbit/s):</translation>
    </message>
    <message>
        <source>输出格式:</source>
        <translation>Output format:</translation>
    </message>
    <message>
        <source>关于 Calvaro(&amp;A)...</source>
        <translation>&amp;About Calvaro...</translation>
    </message>
    <message>
        <source>编码预览(&amp;P)…</source>
        <translation>Encoder &amp;preview…</translation>
    </message>
    <message>
        <source>编码预览</source>
        <translation>Encoder preview</translation>
    </message>
    <message>
        <source>无效配置文件</source>
        <translation>Invalid profile file</translation>
    </message>
    <message>
        <source>保存配置文件失败</source>
        <translation>Could not save the profile file</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>是否保存对“%1”的修改？</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>配置文件已被其他程序修改，是否覆盖？</source>
        <translation>The profile file was changed by another program. Overwrite it?</translation>
    </message>
    <message>
        <source>Profile Files(*.epfx)</source>
        <translation>Profile Files (*.epfx)</translation>
    </message>
    <message>
        <source>Untitle</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Untitle - *</source>
        <translation>Untitled - *</translation>
    </message>
    <message>
        <source>基本配置</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>H264 配置</source>
        <translation>H264</translation>
    </message>
    <message>
        <source>AAC 配置</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>有字段的内容不是完整的数字，保存时只能按读出的值保存。仍要保存吗？</source>
        <translation>Some fields do not hold a whole number; they can only be saved as the value read from them. Save anyway?</translation>
    </message>
    <message>
        <source>%1: “%2”不是完整的数字，按 %3 计</source>
        <translation>%1: “%2” is not a whole number; taken as %3</translation>
    </message>
    <message>
        <source>“%1”不是完整的数字，按 %2 计</source>
        <translation>“%1” is not a whole number; taken as %2</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>无法识别的标记</source>
        <translation>unrecognised markup</translation>
    </message>
    <message>
        <source>XML 声明或处理指令有误</source>
        <translation>bad XML declaration or processing instruction</translation>
    </message>
    <message>
        <source>注释有误</source>
        <translation>bad comment</translation>
    </message>
    <message>
        <source>CDATA 段有误</source>
        <translation>bad CDATA section</translation>
    </message>
    <message>
        <source>文档类型声明有误</source>
        <translation>bad document type declaration</translation>
    </message>
    <message>
        <source>文本内容有误</source>
        <translation>bad text content</translation>
    </message>
    <message>
        <source>开始标记有误</source>
        <translation>bad start tag</translation>
    </message>
    <message>
        <source>元素属性有误</source>
        <translation>bad attribute</translation>
    </message>
    <message>
        <source>结束标记有误</source>
        <translation>bad end tag</translation>
    </message>
    <message>
        <source>开始标记与结束标记不匹配</source>
        <translation>start and end tags do not match</translation>
    </message>
    <message>
        <source>无法添加节点</source>
        <translation>a node could not be added</translation>
    </message>
    <message>
        <source>没有根元素</source>
        <translation>no root element</translation>
    </message>
    <message>
        <source>根元素不止一个</source>
        <translation>more than one root element</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>语言 / Language</translation>
    </message>
    <message>
        <source>下次启动 Calvaro 时，界面将使用所选的语言。</source>
        <translation>Calvaro will speak the chosen language the next time it starts.</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>帧率</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>编码方式</source>
        <translation>Rate control</translation>
    </message>
    <message>
        <source>码率</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>量化参数</source>
        <translation>Quantizer</translation>
    </message>
    <message>
        <source>最大关键帧间隔</source>
        <translation>Max keyframe interval</translation>
    </message>
    <message>
        <source>MPEG版本</source>
        <translation>MPEG version</translation>
    </message>
    <message>
        <source>复杂度</source>
        <translation>Object type</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Output format</translation>
    </message>
    <message>
        <source>以下设置无法带入 HandBrake 预设：</source>
        <translation>These settings cannot be carried into a HandBrake preset:</translation>
    </message>
    <message>
        <source>文件中有多个预设，请选择一个：</source>
        <translation>The file holds several presets. Choose one:</translation>
    </message>
    <message>
        <source>导入时以下设置被略去或改变：</source>
        <translation>These settings were left out or changed on import:</translation>
    </message>
    <message>
        <source>导出 HandBrake 预设失败</source>
        <translation>Could not export the HandBrake preset</translation>
    </message>
    <message>
        <source>无法导入 HandBrake 预设</source>
        <translation>Could not import the HandBrake preset</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>没有读取该文件的权限。</source>
        <translation>You have no permission to read the file.</translation>
    </message>
    <message>
        <source>这不是普通文件（而是文件夹、管道或设备）。</source>
        <translation>This is not a regular file (but a folder, pipe or device).</translation>
    </message>
    <message>
        <source>文件太大，超出了配置文件的大小上限。</source>
        <translation>The file is too large for a profile file.</translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>无法读取该文件。</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>要保存到的文件夹不存在。</source>
        <translation>The folder to save into does not exist.</translation>
    </message>
    <message>
        <source>这个名称是一个文件夹。</source>
        <translation>This name is a folder.</translation>
    </message>
    <message>
        <source>没有写入该位置的权限。</source>
        <translation>You have no permission to write there.</translation>
    </message>
    <message>
        <source>磁盘空间不足。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>该文件是只读的。</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>该文件还有其他名称（硬链接），替换它会使这些名称与它分开，因此没有保存。</source>
        <translation>The file has other names (hard links); replacing it would part it from them, so it was not saved.</translation>
    </message>
    <message>
        <source>配置文件太大，保存后将无法再读取，因此没有保存。</source>
        <translation>The profile is too large to be read back once saved, so it was not saved.</translation>
    </message>
    <message>
        <source>无法写入该文件。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>不是格式正确的 XML：%1。</source>
        <translation>not well-formed XML: %1</translation>
    </message>
    <message>
        <source>不是格式正确的 XML（第 %1 行，第 %2 列）：%3。</source>
        <translation>Not well-formed XML (line %1, column %2): %3.</translation>
    </message>
    <message>
        <source>缺少元素 %1。</source>
        <translation>missing element %1</translation>
    </message>
    <message>
        <source>文件：%1
原因：%2</source>
        <translation>File: %1
Reason: %2</translation>
    </message>
    <message>
        <source>{value} 超出 {0}–{1}</source>
        <translation>{value} is outside {0}–{1}</translation>
    </message>
    <message>
        <source>{value} 不是 {0} 之一</source>
        <translation>{value} is not one of {0}</translation>
    </message>
    <message>
        <source>{value} 是负数</source>
        <translation>{value} is negative</translation>
    </message>
    <message>
        <source>{value} 不是正的帧率</source>
        <translation>{value} is not a positive frame rate</translation>
    </message>
    <message>
        <source>{value} 不在列出的 {0} 个码率之中</source>
        <translation>{value} is not one of the {0} listed bitrates</translation>
    </message>
    <message>
        <source>{value} 不是码率控制方式（{0}）</source>
        <translation>{value} is not a rate-control mode ({0})</translation>
    </message>
    <message>
        <source>文件中的 {0} 不能读作{1}，按 {value} 处理</source>
        <translation>{0} in the file does not read as {1}; taken as {value}</translation>
    </message>
    <message>
        <source>{value} 是奇数；4:2:0 的 H264（-pix_fmt yuv420p）不接受奇数尺寸，请用偶数，如 {0}</source>
        <translation>{value} is odd; H264 in 4:2:0 (-pix_fmt yuv420p) refuses it: use an even size such as {0}</translation>
    </message>
    <message>
        <source>{value} 使每一帧都是关键帧（x264 -g 0 只编码帧内帧，同等画质下文件大得多）</source>
        <translation>{value} makes every frame a keyframe (x264 -g 0 encodes intra only, a far larger file at the same quality)</translation>
    </message>
    <message>
        <source>{value} 小于 {0} {1}，按原值写入（若指 {value} k{1} 请填 {2}）</source>
        <translation>{value} is below {0} {1}; written as given (for {value} k{1} give {2})</translation>
    </message>
    <message>
        <source>{value} 没有对应的 FFmpeg 编码器，视频选项已略去</source>
        <translation>{value} has no FFmpeg encoder; video options left out</translation>
    </message>
    <message>
        <source>{value} 没有对应的 FFmpeg 编码器，音频选项已略去</source>
        <translation>{value} has no FFmpeg encoder; audio options left out</translation>
    </message>
    <message>
        <source>{value} 不是码率控制方式，码率控制交给编码器</source>
        <translation>{value} is not a rate-control mode; rate control left to the encoder</translation>
    </message>
    <message>
        <source>{value} 不是码率，{0} 已略去</source>
        <translation>{value} is not a bitrate; {0} left out</translation>
    </message>
    <message>
        <source>{value} 是负数，{0} 已略去</source>
        <translation>{value} is negative; {0} left out</translation>
    </message>
    <message>
        <source>{value} 超出 {0} 项的列表，{1} 已略去</source>
        <translation>{value} is outside the list of {0}; {1} left out</translation>
    </message>
    <message>
        <source>{value} 超出列表，{0} 已略去</source>
        <translation>{value} is outside the list; {0} left out</translation>
    </message>
    <message>
        <source>{value} 不是画面尺寸，{0} 已略去</source>
        <translation>{value} is not a picture size; {0} left out</translation>
    </message>
    <message>
        <source>{value} 不是帧率，{0} 已略去</source>
        <translation>{value} is not a frame rate; {0} left out</translation>
    </message>
    <message>
        <source>{0} AAC {1} 在 FFmpeg 的 aac 编码器中没有对应的 profile，-profile:a 已略去</source>
        <translation>{0} AAC {1} has no profile in FFmpeg&apos;s aac encoder; -profile:a left out</translation>
    </message>
    <message>
        <source>{0} AAC {1}：FFmpeg 使用其工具，但把流标为 MPEG-4 AAC</source>
        <translation>{0} AAC {1}: FFmpeg keeps to its tools but marks the stream as MPEG-4 AAC</translation>
    </message>
    <message>
        <source>{value} 超出列表，输出格式由容器决定</source>
        <translation>{value} is outside the list; the output format is left to the container</translation>
    </message>
    <message>
        <source>{value}（{0}）需要只含音频的输出；启用视频时 -f {1} 已略去</source>
        <translation>{value} ({0}) needs an audio-only output; -f {1} left out while video is enabled</translation>
    </message>
    <message>
        <source>{value} 不是码率控制方式，使用 HandBrake 的默认画质</source>
        <translation>{value} is not a rate-control mode; HandBrake&apos;s default quality is used</translation>
    </message>
    <message>
        <source>{value} 不是码率，使用 HandBrake 的默认画质</source>
        <translation>{value} is not a bitrate; HandBrake&apos;s default quality is used</translation>
    </message>
    <message>
        <source>{value} 不是画面尺寸，预设保留源的尺寸</source>
        <translation>{value} is not a picture size; the preset keeps the source&apos;s</translation>
    </message>
    <message>
        <source>{value} 不是帧率，预设保留源的帧率</source>
        <translation>{value} is not a frame rate; the preset keeps the source&apos;s</translation>
    </message>
    <message>
        <source>{value} 没有对应的 HandBrake 编码器，预设使用 AAC</source>
        <translation>{value} has no HandBrake encoder; the preset uses AAC</translation>
    </message>
    <message>
        <source>{value} 在 HandBrake 中没有设置：HandBrake 总是编码视频</source>
        <translation>{value} has no HandBrake setting: HandBrake always encodes video</translation>
    </message>
    <message>
        <source>{value} 不是 H264，预设使用 x264</source>
        <translation>{value} is not H264; the preset uses x264</translation>
    </message>
    <message>
        <source>{value} 不是关键帧间隔，使用 HandBrake 自己的</source>
        <translation>{value} is not a keyframe interval; HandBrake&apos;s own is used</translation>
    </message>
    <message>
        <source>{value} 超出列表，使用 HandBrake 的默认值</source>
        <translation>{value} is outside the list; HandBrake&apos;s default is used</translation>
    </message>
    <message>
        <source>{value}（自定义）没有对应的 x264 preset，HandBrake 使用 medium</source>
        <translation>{value} (user define) has no x264 preset; HandBrake&apos;s medium is used</translation>
    </message>
    <message>
        <source>{value} 不是 HandBrake 的帧率之一，使用 {0}</source>
        <translation>{value} is not one of HandBrake&apos;s frame rates; {0} is used</translation>
    </message>
    <message>
        <source>{value} 不是 HandBrake 能保存的码率，使用其默认值</source>
        <translation>{value} is not a bitrate HandBrake can hold; its default is used</translation>
    </message>
    <message>
        <source>{value} 不是整 kbit/s，HandBrake 得到 {0} kbit/s</source>
        <translation>{value} is not whole kbit/s; HandBrake gets {0} kbit/s</translation>
    </message>
    <message>
        <source>{value} 在 HandBrake 中没有设置：其 AAC 编码器写 Low Complexity</source>
        <translation>{value} has no HandBrake setting: its AAC encoder writes Low Complexity</translation>
    </message>
    <message>
        <source>{value} 在 HandBrake 中没有设置：其 AAC 标为 MPEG-4</source>
        <translation>{value} has no HandBrake setting: its AAC is marked MPEG-4</translation>
    </message>
    <message>
        <source>{value} 在 HandBrake 中没有设置：AAC 不带 ADTS 头放入容器</source>
        <translation>{value} has no HandBrake setting: AAC goes into the container without ADTS headers</translation>
    </message>
    <message>
        <source>{value}（固定量化参数）在 HandBrake 中没有对应模式：使用由 qpmin={0}:qpmax={0} 限定的恒定质量，I 帧和 B 帧也是 {0}</source>
        <translation>{value} (constant quantizer) has no HandBrake mode: constant quality held by qpmin={0}:qpmax={0} is used, so I and B frames get {0} too</translation>
    </message>
    <message>
        <source>码率–质量曲线</source>
        <translation>Rate–quality curve</translation>
    </message>
    <message>
        <source>范围(&amp;G):</source>
        <translation>Ran&amp;ge:</translation>
    </message>
    <message>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <source> ×</source>
        <translation> ×</translation>
    </message>
    <message>
        <source>点数(&amp;N):</source>
        <translation>Poi&amp;nts:</translation>
    </message>
    <message>
        <source>目标质量(&amp;Q):</source>
        <translation>Target &amp;quality:</translation>
    </message>
    <message>
        <source>按目标质量找码率</source>
        <translation>Find bitrate</translation>
    </message>
    <message>
        <source>填入 H264 配置…</source>
        <translation>Put into H264 settings…</translation>
    </message>
    <message>
        <source>第 %1 次编码（最多 %2 次） · %p%</source>
        <translation>Encode %1 (at most %2) · %p%</translation>
    </message>
    <message>
        <source>已取消。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>%1 失败，原因：</source>
        <translation>%1 failed:</translation>
    </message>
    <message>
        <source>编码失败，原因：</source>
        <translation>The encode failed:</translation>
    </message>
    <message>
        <source>未安装 %1；请安装软件包 %2。</source>
        <translation>%1 is not installed; the Debian package %2 provides it</translation>
    </message>
    <message>
        <source>设置 (kbit/s)</source>
        <translation>Set (kbit/s)</translation>
    </message>
    <message>
        <source>量化器</source>
        <translation>Quantizer</translation>
    </message>
    <message>
        <source>实测 (kbit/s)</source>
        <translation>Got (kbit/s)</translation>
    </message>
    <message>
        <source>（配置）</source>
        <translation> (profile)</translation>
    </message>
    <message>
        <source>码率–质量曲线图</source>
        <translation>Rate–quality plot</translation>
    </message>
    <message>
        <source>尚未编码</source>
        <translation>Nothing encoded yet</translation>
    </message>
    <message>
        <source>实测码率 (kbit/s)</source>
        <translation>Measured bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>目标 %1 dB</source>
        <translation>Target %1 dB</translation>
    </message>
    <message>
        <source>找到</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>将 %1 改为 %2？</source>
        <translation>Change %1 to %2?</translation>
    </message>
    <message>
        <source>这是未保存的修改：配置不会自动保存。</source>
        <translation>This is an unsaved edit: the profile is not saved by itself.</translation>
    </message>
    <message>
        <source>搜索之后配置已更改；这个值是按更改前的配置找到的。</source>
        <translation>The profile changed after the search; this value was found for the profile as it was.</translation>
    </message>
    <message>
        <source>码率控制方式已更改，找到的值不再适用。</source>
        <translation>The rate control changed; the value found no longer applies.</translation>
    </message>
    <message>
        <source>已填入 H264 配置（未保存）。</source>
        <translation>Put into the H264 settings (not saved).</translation>
    </message>
    <message>
        <source>正在编码…</source>
        <translation>Encoding…</translation>
    </message>
    <message>
        <source>码率–质量曲线进度</source>
        <translation>Rate–quality curve progress</translation>
    </message>
    <message>
        <source>无此流</source>
        <translation>no stream</translation>
    </message>
    <message>
        <source>（同输入）</source>
        <translation> (as input)</translation>
    </message>
    <message>
        <source>输入中没有</source>
        <translation>none in the input</translation>
    </message>
    <message>
        <source>不评判</source>
        <translation>not judged</translation>
    </message>
    <message>
        <source>%1（无法传给编码器）</source>
        <translation>%1 (not passed to the encoder)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>未达到：%1</source>
        <translation>Missed: %1</translation>
    </message>
    <message>
        <source>不评判：%1</source>
        <translation>Not judged: %1</translation>
    </message>
    <message>
        <source>有 %1 项不评判。</source>
        <translation>%1 rows not judged.</translation>
    </message>
    <message>
        <source>画面被拉伸：输入为 %1，输出为 %2。</source>
        <translation>the picture is stretched: the input is %1, the output %2</translation>
    </message>
    <message>
        <source>输入为可变帧率（标称 %1，平均 %2）；帧数按该时长的恒定帧率输出计算。</source>
        <translation>the input has a variable frame rate (nominal %1, average %2); the frames asked are those a constant-rate output of that length holds</translation>
    </message>
    <message>
        <source>导出没有视频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。</source>
        <translation>the export has no encoder for the video codec %1; FFmpeg chose one itself, and what the profile asks of it is not judged</translation>
    </message>
    <message>
        <source>导出没有音频编码 %1 的编码器：FFmpeg 自选了编码器，配置对它的要求不评判。</source>
        <translation>the export has no encoder for the audio codec %1; FFmpeg chose one itself, and what the profile asks of it is not judged</translation>
    </message>
    <message>
        <source>达到</source>
        <translation>got</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>differs</translation>
    </message>
    <message>
        <source>高出 %1%</source>
        <translation>%1 % above</translation>
    </message>
    <message>
        <source>低于 %1%</source>
        <translation>%1 % below</translation>
    </message>
    <message>
        <source>超出 %1 帧</source>
        <translation>%1 frames more</translation>
    </message>
    <message>
        <source>多 %1 帧</source>
        <translation>%1 frames more</translation>
    </message>
    <message>
        <source>少 %1 帧</source>
        <translation>%1 frames fewer</translation>
    </message>
    <message>
        <source>多 %1 帧/秒</source>
        <translation>%1 fps faster</translation>
    </message>
    <message>
        <source>少 %1 帧/秒</source>
        <translation>%1 fps slower</translation>
    </message>
    <message>
        <source>全部达到要求。</source>
        <translation>every row got what it asked</translation>
    </message>
    <message>
        <source>有 %1 项未达到要求。</source>
        <translation>%1 rows missed.</translation>
    </message>
    <message>
        <source>容器(&amp;C):</source>
        <translation>&amp;Container:</translation>
    </message>
    <message>
        <source>FFmpeg 命令(&amp;F):</source>
        <translation>&amp;FFmpeg command:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制 FFmpeg 命令</source>
        <translation>Copy the FFmpeg command</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>警告(&amp;W):</source>
        <translation>&amp;Warnings:</translation>
    </message>
    <message>
        <source>没有警告</source>
        <translation>No warnings</translation>
    </message>
    <message>
        <source>导出 HandBrake 预设…</source>
        <translation>Export HandBrake preset…</translation>
    </message>
    <message>
        <source>导入 HandBrake 预设…</source>
        <translation>Import HandBrake preset…</translation>
    </message>
    <message>
        <source>试编码</source>
        <translation>Test encode</translation>
    </message>
    <message>
        <source>测试图案和音调</source>
        <translation>Test pattern</translation>
    </message>
    <message>
        <source>媒体文件</source>
        <translation>Media file</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Choose file…</translation>
    </message>
    <message>
        <source>选择媒体文件</source>
        <translation>Choose a media file</translation>
    </message>
    <message>
        <source>（未选择文件）</source>
        <translation>(no file chosen)</translation>
    </message>
    <message>
        <source>时长(&amp;L):</source>
        <translation>&amp;Length:</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>试编码进度</source>
        <translation>Test encode progress</translation>
    </message>
    <message>
        <source>要求 / 实际(&amp;R):</source>
        <translation>&amp;Report (asked / got):</translation>
    </message>
    <message>
        <source>失败原因</source>
        <translation>Reason for the failure</translation>
    </message>
    <message>
        <source>另存输出…</source>
        <translation>Save output as…</translation>
    </message>
    <message>
        <source>媒体文件(*)</source>
        <translation>Media files (*)</translation>
    </message>
    <message>
        <source>未达到：</source>
        <translation>Missed: </translation>
    </message>
    <message>
        <source>无法保存试编码的输出</source>
        <translation>Could not save the test encode&apos;s output</translation>
    </message>
    <message>
        <source>配置已更改：以下结果是更改前的配置得到的，不代表当前配置。请重新试编码。</source>
        <translation>The profile has changed: these results are from the profile as it was before and do not stand for it now. Run the test encode again.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>What</translation>
    </message>
    <message>
        <source>要求</source>
        <translation>Asked</translation>
    </message>
    <message>
        <source>实际</source>
        <translation>Got</translation>
    </message>
    <message>
        <source>差距</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>正在测量质量…</source>
        <translation>Measuring quality…</translation>
    </message>
    <message>
        <source>%p% · %1 帧</source>
        <translation>%p% · %1 frames</translation>
    </message>
    <message>
        <source> · %1 倍速</source>
        <translation> · %1× speed</translation>
    </message>
    <message>
        <source> · 剩余 %1 秒</source>
        <translation> · %1 s left</translation>
    </message>
    <message>
        <source>试编码失败，原因：</source>
        <translation>The test encode failed:</translation>
    </message>
    <message>
        <source>输出已保存到 %1</source>
        <translation>Output saved to %1</translation>
    </message>
    <message>
        <source>—</source>
        <translation>-</translation>
    </message>
    <message>
        <source>%2 项中有 %1 项未达到：%3</source>
        <translation>%1 of %2 rows missed: %3</translation>
    </message>
    <message>
        <source>%2 项中有 %1 项不评判：%3</source>
        <translation>%1 of %2 rows not judged: %3</translation>
    </message>
    <message>
        <source>项目</source>
        <comment>plain-text table</comment>
        <translation>what</translation>
    </message>
    <message>
        <source>要求</source>
        <comment>plain-text table</comment>
        <translation>asked</translation>
    </message>
    <message>
        <source>实际</source>
        <comment>plain-text table</comment>
        <translation>got</translation>
    </message>
    <message>
        <source>容器</source>
        <comment>test-encode fact</comment>
        <translation>container</translation>
    </message>
    <message>
        <source>视频编码</source>
        <comment>test-encode fact</comment>
        <translation>video codec</translation>
    </message>
    <message>
        <source>H264 档次</source>
        <comment>test-encode fact</comment>
        <translation>H264 profile</translation>
    </message>
    <message>
        <source>像素格式</source>
        <comment>test-encode fact</comment>
        <translation>pixel format</translation>
    </message>
    <message>
        <source>位深</source>
        <comment>test-encode fact</comment>
        <translation>bit depth</translation>
    </message>
    <message>
        <source>色度抽样</source>
        <comment>test-encode fact</comment>
        <translation>chroma subsampling</translation>
    </message>
    <message>
        <source>画面尺寸</source>
        <comment>test-encode fact</comment>
        <translation>size</translation>
    </message>
    <message>
        <source>显示宽高比</source>
        <comment>test-encode fact</comment>
        <translation>display aspect</translation>
    </message>
    <message>
        <source>像素宽高比</source>
        <comment>test-encode fact</comment>
        <translation>pixel aspect</translation>
    </message>
    <message>
        <source>帧率</source>
        <comment>test-encode fact</comment>
        <translation>frame rate</translation>
    </message>
    <message>
        <source>帧数</source>
        <comment>test-encode fact</comment>
        <translation>frames</translation>
    </message>
    <message>
        <source>最大关键帧间隔</source>
        <comment>test-encode fact</comment>
        <translation>largest keyframe gap</translation>
    </message>
    <message>
        <source>视频平均码率</source>
        <comment>test-encode fact</comment>
        <translation>video bitrate</translation>
    </message>
    <message>
        <source>音频编码</source>
        <comment>test-encode fact</comment>
        <translation>audio codec</translation>
    </message>
    <message>
        <source>AAC 档次</source>
        <comment>test-encode fact</comment>
        <translation>AAC profile</translation>
    </message>
    <message>
        <source>音频码率</source>
        <comment>test-encode fact</comment>
        <translation>audio bitrate</translation>
    </message>
    <message>
        <source>采样率</source>
        <comment>test-encode fact</comment>
        <translation>sample rate</translation>
    </message>
    <message>
        <source>声道数</source>
        <comment>test-encode fact</comment>
        <translation>channels</translation>
    </message>
    <message>
        <source>文件大小</source>
        <comment>test-encode fact</comment>
        <translation>file size</translation>
    </message>
    <message>
        <source>SSIM（全部）</source>
        <comment>test-encode fact</comment>
        <translation>SSIM (All)</translation>
    </message>
    <message>
        <source>SSIM（dB）</source>
        <comment>test-encode fact</comment>
        <translation>SSIM (dB)</translation>
    </message>
    <message>
        <source>PSNR（Y，dB）</source>
        <comment>test-encode fact</comment>
        <translation>PSNR (Y, dB)</translation>
    </message>
    <message>
        <source>PSNR（平均，dB）</source>
        <comment>test-encode fact</comment>
        <translation>PSNR (average, dB)</translation>
    </message>
    <message>
        <source>按输入尺寸比较（输出已缩放回）</source>
        <comment>test-encode fact</comment>
        <translation>compared at the input&apos;s size (the output scaled back)</translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>%1 %2=%3：x264 选项已略去</source>
        <translation>%1 %2=%3: x264 option dropped</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：配置文件只能保存 x264（H264），其余视频设置照样保留</source>
        <translation>%1 &quot;%2&quot;: a profile holds x264 (H264) only; its other video settings are kept</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：不是 HandBrake 的帧率，配置文件的帧率与输入相同</source>
        <translation>%1 &quot;%2&quot;: not a HandBrake rate; the profile follows the source</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; 且帧率与输入相同：配置文件沿用输入的时间戳</source>
        <translation>%1 &quot;%2&quot; with the source&apos;s rate: the profile follows the source&apos;s timing</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：峰值帧率改为恒定帧率 %3</source>
        <translation>%1 &quot;%2&quot;: a peak rate becomes the constant rate %3</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：可变帧率改为恒定帧率 %3</source>
        <translation>%1 &quot;%2&quot;: a variable rate becomes the constant rate %3</translation>
    </message>
    <message>
        <source>%1 %2：不是码率，配置文件取 %3</source>
        <translation>%1 %2: not a bitrate; the profile takes %3</translation>
    </message>
    <message>
        <source>%1 未给出：没有码率，配置文件取 %2</source>
        <translation>%1 absent: not a bitrate; the profile takes %2</translation>
    </message>
    <message>
        <source>%1 %2：超出配置文件能保存的值，配置文件取 %3</source>
        <translation>%1 %2: more than a profile holds; the profile takes %3</translation>
    </message>
    <message>
        <source>%1 %2：既不是码率也不是画质，配置文件取恒定量化器 %3</source>
        <translation>%1 %2: not a bitrate or quality; the profile takes constant quantizer %3</translation>
    </message>
    <message>
        <source>%1 %2：恒定画质（RF）改为恒定量化器 %3</source>
        <translation>%1 %2: constant quality (RF) becomes constant quantizer %3</translation>
    </message>
    <message>
        <source>%1 %2：%3 的画质刻度与 x264 不同，配置文件取 x264 恒定量化器 %4</source>
        <translation>%1 %2: %3&apos;s quality scale is not x264&apos;s; the profile takes x264 constant quantizer %4</translation>
    </message>
    <message>
        <source>%1 中没有 %2：HandBrake 以输入十秒的帧数为关键帧间隔，配置文件取 %3</source>
        <translation>%1 without %2: HandBrake keeps ten seconds of the source&apos;s frames; the profile takes %3</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：不是 x264 preset，已略去</source>
        <translation>%1 &quot;%2&quot;: not an x264 preset; dropped</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：不是配置文件能保存的 H264 profile，已略去</source>
        <translation>%1 &quot;%2&quot;: not an H264 profile a profile holds; dropped</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：10 位输出需要 %3 profile，配置文件取 %3</source>
        <translation>%1 &quot;%2&quot;: 10-bit output needs the %3 profile; the profile takes %3</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：配置文件只保存一个 tune，已略去</source>
        <translation>%1 &quot;%2&quot;: a profile holds one tune; dropped</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：未设尺寸的配置文件保留输入的像素形状</source>
        <translation>%1 &quot;%2&quot;: a profile without a size keeps the input&apos;s pixel shape</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：配置文件中固定尺寸的像素是正方形</source>
        <translation>%1 &quot;%2&quot;: a fixed size has square pixels in a profile</translation>
    </message>
    <message>
        <source>%1 %2，%3 %4：保持宽高比的最大尺寸改为固定尺寸</source>
        <translation>%1 %2, %3 %4: a largest size keeping the aspect ratio becomes the fixed size</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：配置文件只编码一条音轨</source>
        <translation>%1 &quot;%2&quot;: a profile encodes one audio track</translation>
    </message>
    <message>
        <source>%1：%2 条音轨，配置文件只保存第一条</source>
        <translation>%1: %2 audio tracks; a profile holds the first only</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;：配置文件只能保存 AAC 或 MP3，改用 AAC</source>
        <translation>%1 &quot;%2&quot;: a profile holds AAC or MP3; AAC is used</translation>
    </message>
    <message>
        <source>预设 &quot;%1&quot;：%2 应为%3，实为 %4</source>
        <translation>preset &quot;%1&quot;: %2: expected %3, got %4</translation>
    </message>
    <message>
        <source>预设 %1：%2 含 U+0000，配置文件无法保存</source>
        <translation>preset %1: %2: U+0000 cannot be stored in a profile file</translation>
    </message>
    <message>
        <source>预设 &quot;%1&quot;：键 %2 出现了不止一次</source>
        <translation>preset &quot;%1&quot;: duplicate key %2</translation>
    </message>
    <message>
        <source>预设 &quot;%1&quot;：%2 应为对象，实为 %3</source>
        <translation>preset &quot;%1&quot;: %2: expected objects, got %3</translation>
    </message>
    <message>
        <source>不是 HandBrake 预设文件：%1</source>
        <translation>not a HandBrake preset file: %1</translation>
    </message>
    <message>
        <source>不是 HandBrake 预设文件：既没有 %1 也没有 %2</source>
        <translation>not a HandBrake preset file: no %1 and no %2</translation>
    </message>
    <message>
        <source>不是 HandBrake 预设文件：其列表中没有预设</source>
        <translation>not a HandBrake preset file: its list holds no preset</translation>
    </message>
    <message>
        <source>不是 HandBrake 预设文件：其 %1 中没有预设</source>
        <translation>not a HandBrake preset file: its %1 holds no preset</translation>
    </message>
    <message>
        <source>文件中有 %1 个预设，请用 --preset 选择其一：%2</source>
        <translation>%1 presets; choose one with --preset: %2</translation>
    </message>
    <message>
        <source>没有名为 &quot;%1&quot; 的预设，文件中有：%2</source>
        <translation>no preset named &quot;%1&quot;; the file holds: %2</translation>
    </message>
    <message>
        <source>有 %1 个预设名为 &quot;%2&quot;，请按所在文件夹选择其一：%3</source>
        <translation>%1 presets named &quot;%2&quot;; choose one by its folders: %3</translation>
    </message>
    <message>
        <source>布尔值</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>两遍编码已略去</source>
        <translation>two-pass encoding dropped</translation>
    </message>
    <message>
        <source>快速第一遍已略去</source>
        <translation>the fast first pass dropped</translation>
    </message>
    <message>
        <source>音频起点与视频对齐已略去</source>
        <translation>aligning the audio&apos;s start to the video&apos;s dropped</translation>
    </message>
    <message>
        <source>配置文件生成的 MP4 总把索引放在开头，便于边下载边播放</source>
        <translation>MP4 output made by a profile has its index first, for playback while loading</translation>
    </message>
    <message>
        <source>iPod 5G 文件头已略去</source>
        <translation>the iPod 5G header dropped</translation>
    </message>
    <message>
        <source>内嵌参数集已略去</source>
        <translation>inline parameter sets dropped</translation>
    </message>
    <message>
        <source>H.264 级别已略去</source>
        <translation>the H.264 level dropped</translation>
    </message>
    <message>
        <source>灰度已略去</source>
        <translation>grayscale dropped</translation>
    </message>
    <message>
        <source>x264 高级选项已略去</source>
        <translation>advanced x264 options dropped</translation>
    </message>
    <message>
        <source>裁剪已略去</source>
        <translation>cropping dropped</translation>
    </message>
    <message>
        <source>去隔行滤镜已略去</source>
        <translation>the deinterlace filter dropped</translation>
    </message>
    <message>
        <source>反胶片转换（detelecine）滤镜已略去</source>
        <translation>the detelecine filter dropped</translation>
    </message>
    <message>
        <source>降噪滤镜已略去</source>
        <translation>the denoise filter dropped</translation>
    </message>
    <message>
        <source>去块滤镜已略去</source>
        <translation>the deblock filter dropped</translation>
    </message>
    <message>
        <source>锐化滤镜已略去</source>
        <translation>the sharpen filter dropped</translation>
    </message>
    <message>
        <source>色度平滑滤镜已略去</source>
        <translation>the chroma smooth filter dropped</translation>
    </message>
    <message>
        <source>色彩空间滤镜已略去</source>
        <translation>the colourspace filter dropped</translation>
    </message>
    <message>
        <source>梳状交错检测已略去</source>
        <translation>comb detection dropped</translation>
    </message>
    <message>
        <source>画面填充已略去</source>
        <translation>padding dropped</translation>
    </message>
    <message>
        <source>旋转已略去</source>
        <translation>rotation dropped</translation>
    </message>
    <message>
        <source>字幕已略去</source>
        <translation>subtitles dropped</translation>
    </message>
    <message>
        <source>隐藏式字幕已略去</source>
        <translation>closed captions dropped</translation>
    </message>
    <message>
        <source>外语音频字幕搜索已略去</source>
        <translation>the foreign audio subtitle search dropped</translation>
    </message>
    <message>
        <source>外语音频字幕已略去</source>
        <translation>the foreign audio subtitle dropped</translation>
    </message>
    <message>
        <source>烧录字幕已略去</source>
        <translation>burnt-in subtitles dropped</translation>
    </message>
    <message>
        <source>容器格式已略去</source>
        <translation>the container dropped</translation>
    </message>
    <message>
        <source>章节标记已略去</source>
        <translation>chapter markers dropped</translation>
    </message>
    <message>
        <source>配置文件保留输入的声道（即 HandBrake 的混音 &quot;none&quot;）</source>
        <translation>a profile keeps the input&apos;s channels (HandBrake&apos;s mixdown &quot;none&quot;)</translation>
    </message>
    <message>
        <source>压缩级别已略去</source>
        <translation>the compression level dropped</translation>
    </message>
    <message>
        <source>抖动方式已略去</source>
        <translation>the dither method dropped</translation>
    </message>
    <message>
        <source>采样率已略去</source>
        <translation>the sample rate dropped</translation>
    </message>
    <message>
        <source>增益已略去</source>
        <translation>the gain dropped</translation>
    </message>
    <message>
        <source>动态范围压缩已略去</source>
        <translation>dynamic range compression dropped</translation>
    </message>
    <message>
        <source>按质量编码音频已略去</source>
        <translation>quality-based audio dropped</translation>
    </message>
    <message>
        <source>混音电平归一化已略去</source>
        <translation>mix level normalisation dropped</translation>
    </message>
    <message>
        <source>此处应为一个值</source>
        <translation>expected a value</translation>
    </message>
    <message>
        <source>JSON 值之后还有多余的文字</source>
        <translation>unexpected text after the JSON value</translation>
    </message>
    <message>
        <source>字符串缺少结尾的引号</source>
        <translation>unterminated string</translation>
    </message>
    <message>
        <source>字符串中有控制字符</source>
        <translation>control character in string</translation>
    </message>
    <message>
        <source>未知的转义序列</source>
        <translation>unknown escape</translation>
    </message>
    <message>
        <source>\u 转义中有无效的十六进制数字</source>
        <translation>bad hex digit in \u escape</translation>
    </message>
    <message>
        <source>高位代理项之后缺少低位代理项</source>
        <translation>high surrogate without its low surrogate</translation>
    </message>
    <message>
        <source>\u 转义中有孤立的低位代理项</source>
        <translation>lone low surrogate in \u escape</translation>
    </message>
    <message>
        <source>无效的 UTF-8</source>
        <translation>invalid UTF-8</translation>
    </message>
    <message>
        <source>数字格式有误</source>
        <translation>malformed number</translation>
    </message>
    <message>
        <source>文本意外结束</source>
        <translation>unexpected end of input</translation>
    </message>
    <message>
        <source>此处应为带引号的键</source>
        <translation>expected a key in quotes</translation>
    </message>
    <message>
        <source>此处应为 &apos;:&apos;</source>
        <translation>expected &apos;:&apos;</translation>
    </message>
    <message>
        <source>此处应为 &apos;,&apos; 或 &apos;}&apos;</source>
        <translation>expected &apos;,&apos; or &apos;}&apos;</translation>
    </message>
    <message>
        <source>此处应为 &apos;,&apos; 或 &apos;]&apos;</source>
        <translation>expected &apos;,&apos; or &apos;]&apos;</translation>
    </message>
    <message>
        <source>JSON 格式有误，位于第 %1 行第 %2 列：%3</source>
        <translation>malformed JSON at line %1, column %2: %3</translation>
    </message>
    <message>
        <source>意外的 U+0000</source>
        <translation>unexpected U+0000</translation>
    </message>
    <message>
        <source>嵌套过深</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>超出范围的数字过多</source>
        <translation>too many numbers out of range</translation>
    </message>
    <message>
        <source>文件太大，超出了可读取的大小上限。</source>
        <translation>The file is too large to be read.</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>cannot start %1: %2</translation>
    </message>
    <message>
        <source>%1 以退出码 %2 结束</source>
        <translation>%1 ended with exit code %2</translation>
    </message>
    <message>
        <source>%1 被信号终止</source>
        <translation>%1 was stopped by a signal</translation>
    </message>
    <message>
        <source>输入中没有 ffprobe 能读取的视频或音频</source>
        <translation>the input holds no video or audio ffprobe can read</translation>
    </message>
    <message>
        <source>ffprobe 在编码完成之前就已结束</source>
        <translation>ffprobe ended before the encode did</translation>
    </message>
    <message>
        <source>ffprobe 对输出没有给出能读取的结果</source>
        <translation>ffprobe gave no answer it could read for the output</translation>
    </message>
    <message>
        <source>FFmpeg 没有给出输出的 SSIM 或 PSNR</source>
        <translation>FFmpeg gave no SSIM or PSNR for the output</translation>
    </message>
    <message>
        <source>无法读取输入文件：%1</source>
        <translation>cannot read the input: %1</translation>
    </message>
    <message>
        <source>无法在 %1 中创建临时文件夹：%2</source>
        <translation>cannot make a temporary folder in %1: %2</translation>
    </message>
    <message>
        <source>没有已完成的输出可以保存</source>
        <translation>no finished output to keep</translation>
    </message>
    <message>
        <source>文件名为空</source>
        <translation>empty file name</translation>
    </message>
    <message>
        <source>这个范围不能构成一条曲线</source>
        <translation>the range is not one a curve can span</translation>
    </message>
    <message>
        <source>配置的码率控制没有方式，或没有可改变的码率</source>
        <translation>the profile&apos;s rate control has no mode or no bitrate to vary</translation>
    </message>
    <message>
        <source>输出中没有可测量的视频</source>
        <translation>the output has no video to measure</translation>
    </message>
    <message>
        <source>输入文件</source>
        <comment>named in a tool&apos;s line</comment>
        <translation>the input</translation>
    </message>
    <message>
        <source>配置本身的值</source>
        <translation>the profile&apos;s own value</translation>
    </message>
    <message>
        <source>范围内没有码率能达到 %1（%2）</source>
        <translation>no bitrate in the range reaches %1 (%2)</translation>
    </message>
    <message>
        <source>范围内没有量化器能达到 %1（%2）</source>
        <translation>no quantizer in the range reaches %1 (%2)</translation>
    </message>
    <message>
        <source>设置 (kbit/s)</source>
        <comment>plain-text table</comment>
        <translation>kbit/s</translation>
    </message>
    <message>
        <source>量化器</source>
        <comment>plain-text table</comment>
        <translation>quantizer</translation>
    </message>
    <message>
        <source>实测 (kbit/s)</source>
        <comment>plain-text table</comment>
        <translation>got kbit/s</translation>
    </message>
    <message>
        <source>%1 次编码</source>
        <comment>one encode</comment>
        <translation>%1 encode</translation>
    </message>
    <message>
        <source>%1 次编码</source>
        <comment>more encodes</comment>
        <translation>%1 encodes</translation>
    </message>
    <message>
        <source>达到 %1 的最低码率：%2（%3）</source>
        <translation>lowest bitrate reaching %1: %2 (%3)</translation>
    </message>
    <message>
        <source>达到 %1 的最高量化器：%2（%3）</source>
        <translation>highest quantizer reaching %1: %2 (%3)</translation>
    </message>
    <message>
        <source>标志（-1 或 0）</source>
        <translation>a flag (-1 or 0)</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>整数（0–255）</source>
        <translation>a whole number 0–255</translation>
    </message>
    <message>
        <source>整数（0–4294967295）</source>
        <translation>a whole number 0–4294967295</translation>
    </message>
    <message>
        <source>整数（-2147483648–2147483647）</source>
        <translation>a whole number -2147483648–2147483647</translation>
    </message>
    <message>
        <source>有效的值</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>完成：%1。</source>
        <translation>Done: %1.</translation>
    </message>
    <message>
        <source>%2 至 %3 范围内没有值能达到 %1（%4）。</source>
        <translation>No value from %2 to %3 reaches %1 (%4).</translation>
    </message>
    <message>
        <source>%1；请参阅 calvaro-profile --help</source>
        <translation>%1; see calvaro-profile --help</translation>
    </message>
    <message>
        <source>缺少命令</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>缺少参数</source>
        <translation>missing argument</translation>
    </message>
    <message>
        <source>参数过多</source>
        <translation>too many arguments</translation>
    </message>
    <message>
        <source>未知命令 %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>%1 给出了两次</source>
        <translation>%1 is given twice</translation>
    </message>
    <message>
        <source>%1 不接受值</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 需要一个值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>写入出错：%1</source>
        <translation>write error: %1</translation>
    </message>
    <message>
        <source>警告：%1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>没有问题</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>另一个程序锁定了这个文件；没有写入任何内容</source>
        <translation>another program holds the file locked; nothing was written</translation>
    </message>
    <message>
        <source>%1：XML 无法容纳的字符已存为 U+FFFD</source>
        <translation>%1: characters XML cannot hold were stored as U+FFFD</translation>
    </message>
    <message>
        <source>%1：应为 KEY=VALUE</source>
        <translation>%1: expected KEY=VALUE</translation>
    </message>
    <message>
        <source>未知的键 %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>%1 应为 %2 至 %3 的整数，而不是 %4</source>
        <translation>%1 takes a whole number from %2 to %3, not %4</translation>
    </message>
    <message>
        <source>未知容器 %1（%2）</source>
        <translation>unknown container %1 (%2)</translation>
    </message>
    <message>
        <source>%1 应为一个媒体文件，而不是空的文件名</source>
        <translation>%1 takes a media file, not an empty name</translation>
    </message>
    <message>
        <source>%1 应为 0.1 至 10 的倍数，而不是 %2</source>
        <translation>%1 takes a factor from 0.1 to 10, not %2</translation>
    </message>
    <message>
        <source>%1 必须小于 %2</source>
        <translation>%1 must be below %2</translation>
    </message>
    <message>
        <source>%1 与 %2 不能同时使用</source>
        <translation>%1 and %2 exclude each other</translation>
    </message>
    <message>
        <source>%1 应为大于 0 的分贝数，而不是 %2</source>
        <translation>%1 takes decibels above 0, not %2</translation>
    </message>
    <message>
        <source>%1 需要 %2 或 %3</source>
        <translation>%1 needs %2 or %3</translation>
    </message>
    <message>
        <source>TMPDIR %1 不是可写入的文件夹；改用系统的临时文件夹</source>
        <translation>TMPDIR %1 is not a folder one can write into; the system&apos;s temporary folder is used</translation>
    </message>
    <message>
        <source>编码</source>
        <comment>the test encode, as a sentence names it</comment>
        <translation>the encode</translation>
    </message>
    <message>
        <source>其中一次编码</source>
        <comment>one of the sweep&apos;s encodes</comment>
        <translation>an encode</translation>
    </message>
    <message>
        <source>%1已取消</source>
        <translation>%1: cancelled</translation>
    </message>
    <message>
        <source>各次编码</source>
        <comment>the sweep&apos;s encodes</comment>
        <translation>the encodes</translation>
    </message>
    <message>
        <source>是测试编码的配置文件；输出不会保存到它上面</source>
        <translation>is the profile of the test encode; the output is not kept over it</translation>
    </message>
    <message>
        <source>是测试编码的输入文件；输出不会保存到它上面</source>
        <translation>is the input of the test encode; the output is not kept over it</translation>
    </message>
    <message>
        <source>正在对照输入测量质量</source>
        <translation>measuring quality against the input</translation>
    </message>
    <message>
        <source>%1 %  第 %2 帧</source>
        <translation>%1 %  frame %2</translation>
    </message>
    <message>
        <source>还剩 %1 秒</source>
        <translation>%1 s left</translation>
    </message>
    <message>
        <source>第 %1 次编码（最多 %2 次）  %3 %</source>
        <translation>encode %1 of at most %2  %3 %</translation>
    </message>
    <message>
        <source>已将 %1=%2 写入 %3</source>
        <translation>%1=%2 written to %3</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>an integer</translation>
    </message>
    <message>
        <source>true 或 false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>整数或名称</source>
        <translation>an integer or a name</translation>
    </message>
    <message>
        <source>一个值</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>不是有效的 UTF-8</source>
        <translation>is not valid UTF-8</translation>
    </message>
    <message>
        <source>%1 不能存入配置文件</source>
        <translation>%1 cannot be stored in a profile file</translation>
    </message>
    <message>
        <source>%1 超出了有限双精度数的范围</source>
        <translation>%1 does not fit a finite double</translation>
    </message>
    <message>
        <source>%1 超出了 32 位有符号整数的范围（-2147483648–2147483647）</source>
        <translation>%1 does not fit a signed 32-bit integer (-2147483648–2147483647)</translation>
    </message>
    <message>
        <source>%1 超出了整数的范围（0–255）</source>
        <translation>%1 does not fit an integer (0–255)</translation>
    </message>
    <message>
        <source>未知的名称 %1；可用的名称：%2</source>
        <translation>unknown name %1; names: %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>a field&apos;s key and its refusal</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>应为%1，实际为 %2</source>
        <translation>expected %1, got %2</translation>
    </message>
    <message>
        <source>重复的键 %1</source>
        <translation>duplicate key %1</translation>
    </message>
    <message>
        <source>JSON 对象</source>
        <translation>a JSON object</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>文件还有其他名称（硬链接），保存会使这些名称与它分开</source>
        <translation>the file has other names (hard links) a save would part from it</translation>
    </message>
    <message>
        <source>内存不足</source>
        <comment>a file&apos;s reason</comment>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>大于 %1 字节</source>
        <translation>larger than %1 bytes</translation>
    </message>
    <message>
        <source>设备上没有剩余空间</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation>the disk quota is exhausted</translation>
    </message>
    <message>
        <source>文件超出了大小上限</source>
        <translation>file too large for the limit</translation>
    </message>
    <message>
        <source>是命名管道（FIFO）</source>
        <translation>is a FIFO</translation>
    </message>
    <message>
        <source>是套接字</source>
        <translation>is a socket</translation>
    </message>
    <message>
        <source>是字符设备</source>
        <translation>is a character device</translation>
    </message>
    <message>
        <source>是块设备</source>
        <translation>is a block device</translation>
    </message>
    <message>
        <source>是另一个用户在共享文件夹（设有粘滞位且所有人可写）中建立的符号链接，不予跟随</source>
        <translation>is a symbolic link another user made in a shared folder (sticky and writable by all); it is not followed</translation>
    </message>
    <message>
        <source>文件系统不再接受在此文件夹中新建文件</source>
        <translation>the file system takes no new files in this folder</translation>
    </message>
    <message>
        <source>已保存，但无法同步文件夹：%1</source>
        <translation>saved, but the folder could not be synced: %1</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>无法写入整个文件</source>
        <translation>could not write the whole file</translation>
    </message>
    <message>
        <source>新文件夹在打开之前已被替换</source>
        <translation>the new folder was replaced before it could be opened</translation>
    </message>
    <message>
        <source>已读取配置</source>
        <translation>profile read</translation>
    </message>
    <message>
        <source>无法读取该文件：%1</source>
        <translation>cannot read the file: %1</translation>
    </message>
    <message>
        <source>根元素不是“%1”。</source>
        <translation>the root element is not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>大于 %1 MiB</source>
        <translation>larger than %1 MiB</translation>
    </message>
    <message>
        <source>第 %1 行，第 %2 列：%3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>文件将大于 %1 MiB，超出了可读取的大小</source>
        <translation>the file would be larger than %1 MiB, more than a file may hold to be read</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
</context>
</TS>
