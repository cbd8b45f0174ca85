<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoreTexts</name>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New Project	F2</source>
        <translation>新建工程(&amp;N)	F2</translation>
    </message>
    <message>
        <source>&amp;Open Project	F3</source>
        <translation>打开工程(&amp;O)	F3</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As Project	Ctrl+S</source>
        <translation>工程另存为(&amp;A)	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Close Project	Ctrl+C</source>
        <translation>关闭工程(&amp;C)	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Load External BIN</source>
        <translation>载入外部 BIN(&amp;L)</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+E</source>
        <translation>退出(&amp;X)	Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Statusbar</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>模式(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;MP3</source>
        <translation>MP3(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;One Line</source>
        <translation>单线(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Three Lines</source>
        <translation>三线(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Parallel Port</source>
        <translation>并口(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>操作(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Key Setup</source>
        <translation>按键设置(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Equation Setup</source>
        <translation>组合设置(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Download Data	F5</source>
        <translation>下载数据(&amp;D)	F5</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Chinese</source>
        <translation>中文(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>英文(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>载入(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>清空(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;10ms</source>
        <translation>10 毫秒(&amp;1)</translation>
    </message>
    <message>
        <source>&amp;20ms</source>
        <translation>20 毫秒(&amp;2)</translation>
    </message>
    <message>
        <source>&amp;50ms</source>
        <translation>50 毫秒(&amp;5)</translation>
    </message>
    <message>
        <source>&amp;User Defined Silence</source>
        <translation>自定义静音(&amp;U)</translation>
    </message>
    <message>
        <source>No.</source>
        <extracomment>Column of the row number</extracomment>
        <translation>序号</translation>
    </message>
    <message>
        <source>Wav/MP3/WMA</source>
        <extracomment>Column of the sound file&apos;s name</extracomment>
        <translation>声音文件</translation>
    </message>
    <message>
        <source>Sampling rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Bit</source>
        <extracomment>Column of the bits per sample</extracomment>
        <translation>位数</translation>
    </message>
    <message>
        <source>Track</source>
        <extracomment>Column of mono or stereo</extracomment>
        <translation>声道</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>Column of sound or silence</extracomment>
        <translation>类型</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 Bit</source>
        <extracomment>%1 is the bits per sample</extracomment>
        <translation>%1 位</translation>
    </message>
    <message>
        <source>MONO</source>
        <translation>单声道</translation>
    </message>
    <message>
        <source>STEREO</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>SOUND</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>SILENCE</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Sound Library</source>
        <translation>声音库</translation>
    </message>
    <message>
        <source>%1 msec. total</source>
        <extracomment>%1 is the sound length in milliseconds</extracomment>
        <translation>总计 %1 毫秒</translation>
    </message>
    <message>
        <source>%1 % flash used</source>
        <extracomment>%1 is a percentage</extracomment>
        <translation>已用闪存 %1 %</translation>
    </message>
    <message>
        <source>No Function</source>
        <translation>无功能</translation>
    </message>
    <message>
        <source>Edge retrigger</source>
        <translation>边沿触发（可重触发）</translation>
    </message>
    <message>
        <source>Edge no retrigger</source>
        <translation>边沿触发（不可重触发）</translation>
    </message>
    <message>
        <source>level hold loop</source>
        <translation>电平保持循环</translation>
    </message>
    <message>
        <source>level loop</source>
        <translation>电平循环</translation>
    </message>
    <message>
        <source>on/off</source>
        <translation>开/关</translation>
    </message>
    <message>
        <source>next unloop</source>
        <translation>下一段（不循环）</translation>
    </message>
    <message>
        <source>prev unloop</source>
        <translation>上一段（不循环）</translation>
    </message>
    <message>
        <source>next loop</source>
        <translation>下一段（循环）</translation>
    </message>
    <message>
        <source>prev loop</source>
        <translation>上一段（循环）</translation>
    </message>
    <message>
        <source>level unloop</source>
        <translation>电平不循环</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>VOL +</source>
        <translation>音量 +</translation>
    </message>
    <message>
        <source>Vol -</source>
        <translation>音量 -</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>One Line Mode</source>
        <translation>单线模式</translation>
    </message>
    <message>
        <source>Three Line Mode</source>
        <translation>三线模式</translation>
    </message>
    <message>
        <source>MP3 Mode</source>
        <translation>MP3 模式</translation>
    </message>
    <message>
        <source>3 x 8 Matrix Mode</source>
        <translation>3x8 矩阵模式</translation>
    </message>
    <message>
        <source>Parallel port mode</source>
        <translation>并口模式</translation>
    </message>
    <message>
        <source>Extended Mode</source>
        <translation>扩展模式</translation>
    </message>
    <message>
        <source>Key Mode</source>
        <translation>按键模式</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Confirm ?</source>
        <translation>确认？</translation>
    </message>
    <message>
        <source>Confirm Delete ?</source>
        <translation>确认删除？</translation>
    </message>
    <message>
        <source>Project Files(*.vxproj)</source>
        <translation>工程文件(*.vxproj)</translation>
    </message>
    <message>
        <source>Sound Files(*.wav,*.mp3,*.wma)</source>
        <translation>声音文件(*.wav,*.mp3,*.wma)</translation>
    </message>
    <message>
        <source>WAV Files(*.wav)</source>
        <translation>WAV 文件(*.wav)</translation>
    </message>
    <message>
        <source>MP3 Files(*.mp3)</source>
        <translation>MP3 文件(*.mp3)</translation>
    </message>
    <message>
        <source>WMA Files(*.wma)</source>
        <translation>WMA 文件(*.wma)</translation>
    </message>
    <message>
        <source>BIN Files(*.bin)</source>
        <translation>BIN 文件(*.bin)</translation>
    </message>
    <message>
        <source>The project file could not be written: %1
%2</source>
        <extracomment>%1 is the project file, %2 why it failed</extracomment>
        <translation>无法写入工程文件：%1
%2</translation>
    </message>
    <message>
        <source>The project file could not be read: %1
%2</source>
        <extracomment>%1 is the project file, %2 why it failed</extracomment>
        <translation>无法读取工程文件：%1
%2</translation>
    </message>
    <message>
        <source>Close Project</source>
        <translation>工程已关闭</translation>
    </message>
    <message>
        <source>%1 (at byte %2)</source>
        <extracomment>%1 says what is wrong, %2 where in the file</extracomment>
        <translation>%1（位于第 %2 字节）</translation>
    </message>
    <message>
        <source>The file ends before the %1 record</source>
        <extracomment>%1 is the name of a record of the project file</extracomment>
        <translation>文件在 %1 记录之前就结束了</translation>
    </message>
    <message>
        <source>The %1 record is missing or damaged</source>
        <translation>%1 记录缺失或已损坏</translation>
    </message>
    <message>
        <source>The file ends inside the %1 record</source>
        <translation>文件在 %1 记录中途结束</translation>
    </message>
    <message>
        <source>Expected the %1 record, found &quot;%2&quot;</source>
        <translation>此处应为 %1 记录，却是“%2”</translation>
    </message>
    <message>
        <source>The file ends early</source>
        <translation>文件提前结束</translation>
    </message>
    <message>
        <source>The file ends inside a text</source>
        <translation>文件在一段文本中途结束</translation>
    </message>
    <message>
        <source>A text runs past the end of the file</source>
        <translation>一段文本超出了文件末尾</translation>
    </message>
    <message>
        <source>The sound name &quot;%1&quot; is not a plain file name</source>
        <translation>声音名称“%1”不是单纯的文件名</translation>
    </message>
    <message>
        <source>A sound list says it holds %1 entries, more than the file can hold</source>
        <translation>某个声音列表声称含有 %1 个条目，超出了文件所能容纳的数量</translation>
    </message>
    <message>
        <source>Sound Library full!</source>
        <translation>声音库已满！</translation>
    </message>
    <message>
        <source>Try add fewer files!</source>
        <translation>请减少一次添加的文件数！</translation>
    </message>
    <message>
        <source>Sound file loaded already!</source>
        <translation>声音文件已经载入！</translation>
    </message>
    <message>
        <source>Incompatible sampling rate, pls change it in main menu before loading into the project!</source>
        <translation>采样率不兼容，请先在主菜单中转换采样率，再载入工程！</translation>
    </message>
    <message>
        <source>Empty sound library</source>
        <translation>声音库已清空</translation>
    </message>
    <message>
        <source>%1
%2 sound was kept in the library.</source>
        <extracomment>%1 is why a sound file could not be deleted, %2 how many sounds stayed</extracomment>
        <translation>%1
声音库中保留了 %2 个声音。</translation>
    </message>
    <message>
        <source>%1
%2 sounds were kept in the library.</source>
        <extracomment>%1 is why sound files could not be deleted, %2 how many sounds stayed</extracomment>
        <translation>%1
声音库中保留了 %2 个声音。</translation>
    </message>
    <message>
        <source>Empty playlist</source>
        <translation>播放列表已清空</translation>
    </message>
    <message>
        <source>Full, cannot insert more!</source>
        <translation>已满，无法再插入！</translation>
    </message>
    <message>
        <source>Full, cannot Insert More!</source>
        <translation>已满，无法再插入！</translation>
    </message>
    <message>
        <source>Out of range! (1 - 255)</source>
        <translation>超出范围！（1 - 255）</translation>
    </message>
    <message>
        <source>Out of range! (1 - 10)</source>
        <translation>超出范围！（1 - 10）</translation>
    </message>
    <message>
        <source>Playlist full!</source>
        <translation>播放列表已满！</translation>
    </message>
    <message>
        <source>Cannot read the attributes of %1: %2</source>
        <extracomment>%1 is a path, %2 the system&apos;s reason</extracomment>
        <translation>无法读取 %1 的属性：%2</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>找不到 %1</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file</source>
        <extracomment>%1 is a path</extracomment>
        <translation>%1 是文件夹，不是文件</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2: %3</source>
        <extracomment>%1 and %2 are paths, %3 the system&apos;s reason</extracomment>
        <translation>无法将 %1 复制到 %2：%3</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>没有错误</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: %3.</source>
        <extracomment>%1 is an action such as &quot;Cannot read&quot;, %2 the file, %3 the system&apos;s reason</extracomment>
        <translation>%1“%2”：%3。</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;.</source>
        <extracomment>%1 is an action such as &quot;Cannot read&quot;, %2 the file</extracomment>
        <translation>%1“%2”。</translation>
    </message>
    <message>
        <source>Cannot delete</source>
        <translation>无法删除</translation>
    </message>
    <message>
        <source>Cannot create the image</source>
        <translation>无法创建映像文件</translation>
    </message>
    <message>
        <source>Cannot write the image</source>
        <translation>无法写入映像文件</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason</extracomment>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>Cannot read %1: the file is too large</source>
        <translation>无法读取 %1：文件太大</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason</extracomment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>Cannot write %1: the sound is too long for a WAV file</source>
        <translation>无法写入 %1：声音太长，WAV 文件容纳不下</translation>
    </message>
    <message>
        <source>Cannot make a folder in %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason</extracomment>
        <translation>无法在 %1 中创建文件夹：%2</translation>
    </message>
    <message>
        <source>cannot load %1</source>
        <translation>无法加载 %1</translation>
    </message>
    <message>
        <source>the format chunk is too short</source>
        <translation>格式块太短</translation>
    </message>
    <message>
        <source>the extensible format chunk is too short</source>
        <translation>扩展格式块太短</translation>
    </message>
    <message>
        <source>compressed WAV (format %1) is not supported; save it as PCM</source>
        <extracomment>%1 is the number of a WAV coding</extracomment>
        <translation>不支持压缩的 WAV（格式 %1），请另存为 PCM</translation>
    </message>
    <message>
        <source>%1-bit samples are not supported</source>
        <translation>不支持 %1 位采样</translation>
    </message>
    <message>
        <source>%1 channels are not supported (one or two)</source>
        <translation>不支持 %1 个声道（只能是一个或两个）</translation>
    </message>
    <message>
        <source>the block size does not match the sample format</source>
        <translation>块大小与采样格式不符</translation>
    </message>
    <message>
        <source>the sample rate %1 Hz is not usable</source>
        <translation>采样率 %1 Hz 不可用</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>not a WAV file (no RIFF/WAVE header)</source>
        <translation>不是 WAV 文件（没有 RIFF/WAVE 文件头）</translation>
    </message>
    <message>
        <source>the file is cut short inside a chunk header</source>
        <translation>文件在块头中途被截断</translation>
    </message>
    <message>
        <source>the file is cut short: the &quot;%1&quot; chunk needs %2 bytes, %3 remain</source>
        <extracomment>%1 is the chunk&apos;s four-letter name, %2 and %3 are numbers of bytes</extracomment>
        <translation>文件被截断：“%1”块需要 %2 字节，只剩 %3 字节</translation>
    </message>
    <message>
        <source>the sound data comes before its format</source>
        <translation>声音数据出现在格式块之前</translation>
    </message>
    <message>
        <source>the file holds no sound</source>
        <translation>文件中没有声音</translation>
    </message>
    <message>
        <source>the file holds no sound data</source>
        <translation>文件中没有声音数据</translation>
    </message>
    <message>
        <source>the file has no format chunk</source>
        <translation>文件没有格式块</translation>
    </message>
    <message>
        <source>%1 is not a sound file that can be read (%2)</source>
        <extracomment>%1 is a file, %2 the decoder&apos;s reason</extracomment>
        <translation>%1 不是可读取的声音文件（%2）</translation>
    </message>
    <message>
        <source>%1 holds no sound</source>
        <translation>%1 中没有声音</translation>
    </message>
    <message>
        <source>%1 does not say its sampling rate or channels</source>
        <translation>%1 没有标明采样率或声道数</translation>
    </message>
    <message>
        <source>%1 is damaged or cut short</source>
        <translation>%1 已损坏或被截断</translation>
    </message>
    <message>
        <source>The sound file reader (%1) cannot be loaded: %2</source>
        <extracomment>%1 is the sound file reader&apos;s library file, %2 why it cannot be loaded</extracomment>
        <translation>无法加载声音文件读取库（%1）：%2</translation>
    </message>
    <message>
        <source>it lacks its entry points</source>
        <translation>库中缺少入口函数</translation>
    </message>
    <message>
        <source>internal error: %1</source>
        <translation>内部错误：%1</translation>
    </message>
    <message>
        <source>internal error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>the sound format changes partway through the file</source>
        <translation>声音格式在文件中途发生了变化</translation>
    </message>
    <message>
        <source>the resampler cannot take this sound format</source>
        <translation>重采样器不支持这种声音格式</translation>
    </message>
    <message>
        <source>the resampler failed</source>
        <translation>重采样失败</translation>
    </message>
    <message>
        <source>the sound is too long for a WAV file</source>
        <translation>声音太长，WAV 文件容纳不下</translation>
    </message>
    <message>
        <source>its sound coding (%1) cannot be decoded</source>
        <extracomment>%1 is the name of a sound coding</extracomment>
        <translation>无法解码其声音编码（%1）</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Cannot convert to %1 Hz</source>
        <translation>无法转换为 %1 Hz</translation>
    </message>
    <message>
        <source>Cannot decode %1: %2</source>
        <extracomment>%1 is a file, %2 why it cannot be decoded</extracomment>
        <translation>无法解码 %1：%2</translation>
    </message>
    <message>
        <source>Cannot decode %1: not enough memory for a sound this long</source>
        <translation>无法解码 %1：内存不足以容纳这么长的声音</translation>
    </message>
    <message>
        <source>Cannot resample from %1 Hz to %2 Hz</source>
        <translation>无法从 %1 Hz 重采样为 %2 Hz</translation>
    </message>
    <message>
        <source>Cannot resample: not enough memory for a sound this long</source>
        <translation>无法重采样：内存不足以容纳这么长的声音</translation>
    </message>
    <message>
        <source>MP3/WMA to WAV Convert OK!</source>
        <translation>MP3/WMA 转换为 WAV 成功！</translation>
    </message>
    <message>
        <source>MP3/WMA to WAV Convert failed!
%1</source>
        <extracomment>%1 is why it failed</extracomment>
        <translation>MP3/WMA 转换为 WAV 失败！
%1</translation>
    </message>
    <message>
        <source>Load ToneCodec Library Fail!</source>
        <translation>加载 ToneCodec 库失败！</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <extracomment>%1 is a library file, %2 why it cannot be loaded</extracomment>
        <translation>无法加载 %1：%2</translation>
    </message>
    <message>
        <source>The codec library %1 has no %2</source>
        <extracomment>%1 is the codec&apos;s library file, %2 the name of a function</extracomment>
        <translation>编解码库 %1 中没有 %2</translation>
    </message>
    <message>
        <source>the codec library has been released</source>
        <translation>编解码库已被释放</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Bin File don&apos;t dit in flash</source>
        <translation>BIN 文件超出了所有闪存的容量</translation>
    </message>
    <message>
        <source>Bin File don&apos;t fit in flash! Pls select %1 flash</source>
        <extracomment>%1 is a flash size such as 16M</extracomment>
        <translation>BIN 文件超出闪存容量！请选择 %1 闪存</translation>
    </message>
    <message>
        <source>%1 No image was written.</source>
        <extracomment>%1 says why the compile stopped</extracomment>
        <translation>%1未写入映像文件。</translation>
    </message>
    <message>
        <source>The flash size selection %1 is unknown.</source>
        <translation>未知的闪存容量选项 %1。</translation>
    </message>
    <message>
        <source>The code file &quot;%1&quot; is missing. Put your module&apos;s %2 in the program folder.</source>
        <extracomment>%1 is the code file&apos;s path, %2 its name</extracomment>
        <translation>缺少代码文件“%1”。请将模块的 %2 放到程序文件夹中。</translation>
    </message>
    <message>
        <source>Pls load a external bin file!</source>
        <translation>请载入外部 BIN 文件！</translation>
    </message>
    <message>
        <source>External bin too small!</source>
        <translation>外部 BIN 文件太小！</translation>
    </message>
    <message>
        <source>BIN File Saved!
Size: %1 bytes</source>
        <translation>BIN 文件已保存！
大小：%1 字节</translation>
    </message>
    <message>
        <source>There is no compiled image of this project yet (%1). Compile it first with &quot;Compile (Save BIN)&quot;.</source>
        <extracomment>%1 is the image file&apos;s path</extracomment>
        <translation>此工程还没有编译好的映像（%1）。请先用“编译（保存 BIN）”编译。</translation>
    </message>
    <message>
        <source>equation %1</source>
        <translation>组合 %1</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>按键 %1</translation>
    </message>
    <message>
        <source>the image</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Cannot play %1: the image is damaged (%2).</source>
        <extracomment>%1 is &quot;equation N&quot;, &quot;key N&quot; or &quot;the image&quot;, %2 what is damaged</extracomment>
        <translation>无法播放%1：映像已损坏（%2）。</translation>
    </message>
    <message>
        <source>Cannot play %1: sound slot %2 at %3 holds no sound the codec can decode (%4).</source>
        <extracomment>%1 is &quot;equation N&quot;, %2 a slot number, %3 an address, %4 the codec&apos;s reason</extracomment>
        <translation>无法播放%1：位于 %3 的声音槽 %2 中没有编解码器能解码的声音（%4）。</translation>
    </message>
    <message>
        <source>No image is open.</source>
        <translation>没有打开的映像。</translation>
    </message>
    <message>
        <source>There is no key %1: keys are 1 to %2.</source>
        <translation>没有按键 %1：按键编号为 1 到 %2。</translation>
    </message>
    <message>
        <source>Key %1 plays nothing: %2</source>
        <extracomment>%1 is a key number, %2 why it plays nothing</extracomment>
        <translation>按键 %1 不播放任何内容：%2</translation>
    </message>
    <message>
        <source>%1 has no key table.</source>
        <extracomment>%1 is a control mode</extracomment>
        <translation>%1没有按键表。</translation>
    </message>
    <message>
        <source>the key table of %1 has no entry for it.</source>
        <extracomment>%1 is a control mode</extracomment>
        <translation>%1的按键表中没有它的条目。</translation>
    </message>
    <message>
        <source>Key %1 plays nothing: its equation byte is %2, and equations are 0 to %3.</source>
        <translation>按键 %1 不播放任何内容：它的组合字节为 %2，而组合编号为 0 到 %3。</translation>
    </message>
    <message>
        <source>There is no equation %1: equations are 0 to %2.</source>
        <translation>没有组合 %1：组合编号为 0 到 %2。</translation>
    </message>
    <message>
        <source>Equation %1 plays nothing: it has no entries.</source>
        <translation>组合 %1 不播放任何内容：其中没有条目。</translation>
    </message>
    <message>
        <source>Cannot play at %1 Hz: the output rate is %2 to %3 Hz.</source>
        <translation>无法以 %1 Hz 播放：输出采样率为 %2 到 %3 Hz。</translation>
    </message>
    <message>
        <source>Cannot play %1: sound slot %2 is not a slot of this image.</source>
        <translation>无法播放%1：声音槽 %2 不属于此映像。</translation>
    </message>
    <message>
        <source>Cannot play %1: it lasts %2 minutes, longer than a WAV file holds at %3 Hz.</source>
        <extracomment>%1 is &quot;equation N&quot;, %2 a number of minutes, %3 a sampling rate</extracomment>
        <translation>无法播放%1：它长达 %2 分钟，超过了 %3 Hz 下 WAV 文件所能容纳的长度。</translation>
    </message>
    <message>
        <source>Cannot play %1: not enough memory for a sound this long.</source>
        <translation>无法播放%1：内存不足以容纳这么长的声音。</translation>
    </message>
    <message>
        <source>Cannot play %1: sound slot %2 cannot be resampled (%3).</source>
        <extracomment>%1 is &quot;equation N&quot;, %2 a slot number, %3 the resampler&apos;s reason</extracomment>
        <translation>无法播放%1：声音槽 %2 无法重采样（%3）。</translation>
    </message>
    <message>
        <source>equation %1: %2</source>
        <extracomment>%1 is an equation number, %2 what is wrong with it</extracomment>
        <translation>组合 %1：%2</translation>
    </message>
    <message>
        <source>sound slot %1: %2</source>
        <extracomment>%1 is a slot number, %2 what is wrong with it</extracomment>
        <translation>声音槽 %1：%2</translation>
    </message>
    <message>
        <source>header bytes 0, 3 and 5 are not 0xFF</source>
        <translation>文件头第 0、3、5 字节不是 0xFF</translation>
    </message>
    <message>
        <source>header byte 1 is %1, neither 0x00 (external mode) nor 0x08</source>
        <translation>文件头第 1 字节为 %1，既不是 0x00（外部模式）也不是 0x08</translation>
    </message>
    <message>
        <source>external mode, but header bytes 8 and 9 are not 0xFF</source>
        <translation>外部模式下文件头第 8、9 字节却不是 0xFF</translation>
    </message>
    <message>
        <source>control mode code %1 at byte 2 is unknown</source>
        <translation>第 2 字节的控制模式代码 %1 未知</translation>
    </message>
    <message>
        <source>flash size code %1 at byte 30 is unknown</source>
        <translation>第 30 字节的闪存容量代码 %1 未知</translation>
    </message>
    <message>
        <source>parallel port mode, but the repeated equation byte of key 1 differs</source>
        <translation>并口模式下按键 1 重复的组合字节却不一致</translation>
    </message>
    <message>
        <source>the entry at byte %1 spills out of its 256-byte slot</source>
        <translation>第 %1 字节处的条目超出了它的 256 字节槽</translation>
    </message>
    <message>
        <source>unknown entry code %1 at byte %2</source>
        <translation>第 %2 字节处的条目代码 %1 未知</translation>
    </message>
    <message>
        <source>sound slot %1 does not exist</source>
        <translation>声音槽 %1 不存在</translation>
    </message>
    <message>
        <source>silence chunk %1 %2 is not one the compiler writes</source>
        <translation>静音块 %1 %2 不是编译器会写入的内容</translation>
    </message>
    <message>
        <source>bytes after the end of its entries are not 0xFF</source>
        <translation>条目结束之后的字节不是 0xFF</translation>
    </message>
    <message>
        <source>byte 28 holds %1, but the first empty equation gives %2</source>
        <translation>第 28 字节为 %1，但按第一个空组合应为 %2</translation>
    </message>
    <message>
        <source>directory bytes 5 to 7 are not 88 01 FF</source>
        <translation>目录第 5 到 7 字节不是 88 01 FF</translation>
    </message>
    <message>
        <source>rate code %1 %2 is unknown</source>
        <translation>采样率代码 %1 %2 未知</translation>
    </message>
    <message>
        <source>the address bytes do not hold an address</source>
        <translation>地址字节中没有有效的地址</translation>
    </message>
    <message>
        <source>address %1 lies before the sound data at 0x17FF0</source>
        <translation>地址 %1 位于 0x17FF0 处的声音数据之前</translation>
    </message>
    <message>
        <source>address %1 lies past the end of the file</source>
        <translation>地址 %1 超出了文件末尾</translation>
    </message>
    <message>
        <source>starts at %1, not at 0x17FF0</source>
        <translation>起始于 %1，而不是 0x17FF0</translation>
    </message>
    <message>
        <source>starts before sound slot %1 (the sound data spills)</source>
        <translation>起始于声音槽 %1 之前（声音数据溢出）</translation>
    </message>
    <message>
        <source>the filler runs past the end of the file</source>
        <translation>填充数据超出了文件末尾</translation>
    </message>
    <message>
        <source>the filler slots do not hold copies of one 68-byte encoded silence</source>
        <translation>填充槽中不是同一段 68 字节编码静音的副本</translation>
    </message>
    <message>
        <source>its data runs past the end of the file</source>
        <translation>它的数据超出了文件末尾</translation>
    </message>
    <message>
        <source>external mode, but the external code window at 0x8000 is empty</source>
        <translation>外部模式下 0x8000 处的外部代码区却是空的</translation>
    </message>
    <message>
        <source>the external code window at 0x8000 holds data, but external mode is off</source>
        <translation>0x8000 处的外部代码区有数据，但外部模式未开启</translation>
    </message>
    <message>
        <source>the file length %1 is not a flash size class: the image is cut short or was not padded</source>
        <translation>文件长度 %1 不是任何一种闪存容量：映像被截断或没有填充</translation>
    </message>
    <message>
        <source>the image (%1 bytes) does not fit the %2 flash named at byte 30</source>
        <extracomment>%1 is a number of bytes, %2 a flash size such as 16M</extracomment>
        <translation>映像（%1 字节）放不进第 30 字节指定的 %2 闪存</translation>
    </message>
    <message>
        <source>Not a flash image: %1 bytes are fewer than the 0x17FF0 bytes of its header, equation slots and sound directory.</source>
        <translation>不是闪存映像：%1 字节少于文件头、组合槽和声音目录所需的 0x17FF0 字节。</translation>
    </message>
    <message>
        <source>Pls select a sound to play</source>
        <translation>请选择要播放的声音</translation>
    </message>
    <message>
        <source>No sound can be played: %1</source>
        <extracomment>%1 is why</extracomment>
        <translation>无法播放声音：%1</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <extracomment>%1 is a sound file, %2 why it cannot be played</extracomment>
        <translation>无法播放 %1：%2</translation>
    </message>
    <message>
        <source>Cannot play %1 as encoded: %2</source>
        <extracomment>%1 is a sound file, %2 why it cannot be played</extracomment>
        <translation>无法按编码效果播放 %1：%2</translation>
    </message>
    <message>
        <source>the sound server does not answer</source>
        <translation>声音服务器没有响应</translation>
    </message>
    <message>
        <source>no sound output device was found</source>
        <translation>找不到声音输出设备</translation>
    </message>
    <message>
        <source>the sound output device cannot play %1 Hz mono sound</source>
        <extracomment>%1 is a sample rate</extracomment>
        <translation>声音输出设备无法播放 %1 Hz 单声道声音</translation>
    </message>
    <message>
        <source>the sound output device cannot be opened</source>
        <translation>无法打开声音输出设备</translation>
    </message>
    <message>
        <source>there is no temporary folder: %1</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>没有临时文件夹：%1</translation>
    </message>
    <message>
        <source>no work folder can be made in %1: %2</source>
        <extracomment>%1 is a folder, %2 the system&apos;s reason</extracomment>
        <translation>无法在 %1 中创建工作文件夹：%2</translation>
    </message>
    <message>
        <source>no work folder can be made in %1</source>
        <translation>无法在 %1 中创建工作文件夹</translation>
    </message>
    <message>
        <source>the speech codec library %1 cannot be loaded: %2</source>
        <extracomment>%1 is the codec&apos;s library file, %2 why it cannot be loaded</extracomment>
        <translation>无法加载语音编解码库 %1：%2</translation>
    </message>
    <message>
        <source>the speech codec library %1 has no decoder</source>
        <translation>语音编解码库 %1 中没有解码器</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>无法读取该文件（%1）</translation>
    </message>
    <message>
        <source>the decoded sound cannot be read (%1)</source>
        <translation>无法读取解码后的声音（%1）</translation>
    </message>
    <message>
        <source>the speech codec library cannot be loaded</source>
        <translation>无法加载语音编解码库</translation>
    </message>
    <message>
        <source>the speech codec library cannot be loaded (%1)</source>
        <translation>无法加载语音编解码库（%1）</translation>
    </message>
    <message>
        <source>the speech codec cannot encode it</source>
        <translation>语音编解码器无法对它编码</translation>
    </message>
    <message>
        <source>the speech codec cannot encode it (%1)</source>
        <extracomment>%1 is the codec&apos;s reason</extracomment>
        <translation>语音编解码器无法对它编码（%1）</translation>
    </message>
    <message>
        <source>encoding was cancelled</source>
        <translation>编码已取消</translation>
    </message>
    <message>
        <source>encoding was cancelled (%1)</source>
        <translation>编码已取消（%1）</translation>
    </message>
    <message>
        <source>the speech codec cannot decode it</source>
        <translation>语音编解码器无法对它解码</translation>
    </message>
    <message>
        <source>the speech codec cannot decode it (%1)</source>
        <extracomment>%1 is the codec&apos;s reason</extracomment>
        <translation>语音编解码器无法对它解码（%1）</translation>
    </message>
    <message>
        <source>Pls select a key mode</source>
        <translation>请选择控制模式</translation>
    </message>
    <message>
        <source>Pls select a sound mode</source>
        <translation>请选择声音输出方式</translation>
    </message>
    <message>
        <source>Pls select a busy mode</source>
        <translation>请选择忙信号电平</translation>
    </message>
    <message>
        <source>Could not start &quot;%1&quot;.</source>
        <extracomment>%1 is a program or a file</extracomment>
        <translation>无法启动“%1”。</translation>
    </message>
    <message>
        <source>The sound library holds %1 sounds; the flash image has room for %2.</source>
        <extracomment>%1 is a number of sounds, %2 the most the image holds</extracomment>
        <translation>声音库中有 %1 个声音，闪存映像最多只能容纳 %2 个。</translation>
    </message>
    <message>
        <source>Equation %1 holds a silence of %2 ms; the flash image holds silences up to %3 ms.</source>
        <extracomment>%1 is an equation number, %2 and %3 are lengths in milliseconds</extracomment>
        <translation>组合 %1 中有一段 %2 毫秒的静音，闪存映像中的静音最长为 %3 毫秒。</translation>
    </message>
    <message>
        <source>Equation %1 needs %2 bytes in the flash image, more than its slot of %3 bytes. Remove entries or shorten its silences.</source>
        <extracomment>%1 is an equation number, %2 and %3 are numbers of bytes</extracomment>
        <translation>组合 %1 在闪存映像中需要 %2 字节，超过了它的 %3 字节槽。请删除一些条目或缩短其中的静音。</translation>
    </message>
    <message>
        <source>The encoded sounds are too large for the flash image: sound slot %1 would start at address 0x%2, past the last address 0x%3. Remove or shorten sounds.</source>
        <extracomment>%1 is a slot number, %2 and %3 are hexadecimal addresses</extracomment>
        <translation>编码后的声音太大，闪存映像容纳不下：声音槽 %1 将从地址 0x%2 开始，超出了最后的地址 0x%3。请删除或缩短一些声音。</translation>
    </message>
    <message>
        <source>The project folder could not be made: %1
%2</source>
        <extracomment>%1 is the project&apos;s folder, %2 why it failed</extracomment>
        <translation>无法创建工程文件夹：%1
%2</translation>
    </message>
    <message>
        <source>The sound folder %1 is not a folder. Nothing was loaded.</source>
        <extracomment>%1 is the project&apos;s sound folder</extracomment>
        <translation>声音文件夹 %1 不是文件夹。未加载任何文件。</translation>
    </message>
    <message>
        <source>There is no folder for temporary files: %1</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>没有可用的临时文件夹：%1</translation>
    </message>
    <message>
        <source>Cannot read %1: the file became shorter while it was read</source>
        <translation>无法读取 %1：读取期间文件变短了</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>这是文件夹，不是文件</translation>
    </message>
    <message>
        <source>it is a pipe, which is not a regular file</source>
        <translation>这是管道，不是普通文件</translation>
    </message>
    <message>
        <source>it is a socket, which is not a regular file</source>
        <translation>这是套接字，不是普通文件</translation>
    </message>
    <message>
        <source>it is a device, which is not a regular file</source>
        <translation>这是设备，不是普通文件</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>the file is not open</source>
        <translation>文件未打开</translation>
    </message>
    <message>
        <source>it is not a shared library (no ELF header)</source>
        <translation>这不是共享库（没有 ELF 文件头）</translation>
    </message>
    <message>
        <source>it is a library for another kind of computer</source>
        <translation>这是用于其他类型计算机的库</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (its program headers are missing)</source>
        <translation>文件已损坏或不完整（缺少程序头）</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (its program headers cannot be read)</source>
        <translation>文件已损坏或不完整（无法读取程序头）</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (a segment lies past its end)</source>
        <translation>文件已损坏或不完整（有段超出文件末尾）</translation>
    </message>
    <message>
        <source>The codec library %1 cannot be loaded</source>
        <extracomment>%1 is the codec&apos;s library file</extracomment>
        <translation>无法加载编码库 %1</translation>
    </message>
    <message>
        <source>The codec library %1 cannot be loaded: %2</source>
        <extracomment>%1 is the codec&apos;s library file, %2 why it cannot be loaded</extracomment>
        <translation>无法加载编码库 %1：%2</translation>
    </message>
    <message>
        <source>Cannot encode &quot;%1&quot;: %2</source>
        <extracomment>%1 is a sound file, %2 the encoder&apos;s reason</extracomment>
        <translation>无法编码“%1”：%2</translation>
    </message>
    <message>
        <source>the speech codec library has no encoder</source>
        <translation>语音编码库中没有编码器</translation>
    </message>
    <message>
        <source>%1 (read-only) - RK4500 SpeechKit V1.0</source>
        <extracomment>The window caption of a project opened read-only; %1 is the project file&apos;s name</extracomment>
        <translation>%1（只读）- RK4500 SpeechKit V1.0</translation>
    </message>
    <message>
        <source>The project file was changed by another program. Overwrite it with this window&apos;s project, or reload it from disk?</source>
        <translation>工程文件已被其他程序修改。要用本窗口的工程覆盖它，还是从磁盘重新载入？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A button: write this window&apos;s project over the file another program changed</extracomment>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Reload</source>
        <extracomment>A button: read the project file again, dropping this window&apos;s changes</extracomment>
        <translation>重新载入</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <extracomment>A button of the question asked when the project cannot be saved on closing</extracomment>
        <translation>不保存并关闭</translation>
    </message>
    <message>
        <source>%1

Close without saving? The changes since the project was last saved will be lost.</source>
        <extracomment>%1 says why the project could not be saved</extracomment>
        <translation>%1

不保存就关闭吗？工程上次保存之后的修改将会丢失。</translation>
    </message>
    <message>
        <source>The project %1 is in use by %2 (process %3). Try again when it has finished.</source>
        <extracomment>%1 is the project file, %2 the program that holds it, %3 its process number</extracomment>
        <translation>工程 %1 正被 %2（进程 %3）使用。请等它完成后再试。</translation>
    </message>
    <message>
        <source>The project %1 is in use by another program. Try again when it has finished.</source>
        <extracomment>%1 is the project file</extracomment>
        <translation>工程 %1 正被其他程序使用。请等它完成后再试。</translation>
    </message>
    <message>
        <source>No web browser could show the manual. It is the file &quot;%1&quot;: open it in any web browser.</source>
        <extracomment>%1 is the manual&apos;s file</extracomment>
        <translation>没有网页浏览器能显示说明书。说明书是文件“%1”：请用任意网页浏览器打开它。</translation>
    </message>
    <message>
        <source>&amp;Waveform</source>
        <translation>波形(&amp;W)</translation>
    </message>
    <message>
        <source>A sound list&apos;s count %1 is invalid</source>
        <extracomment>%1 is a negative number read where a count of sounds belongs</extracomment>
        <translation>某个声音列表的条目数 %1 无效</translation>
    </message>
    <message>
        <source>A sound has an empty name</source>
        <translation>某个声音的名称为空</translation>
    </message>
    <message>
        <source>%1 Nothing was loaded.</source>
        <extracomment>%1 says why no sound could be loaded</extracomment>
        <translation>%1未加载任何文件。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is a symbolic link: nothing is written or deleted through it.</source>
        <extracomment>%1 is a folder of the project (the sound folder) that is a symbolic link to another folder</extracomment>
        <translation>文件夹“%1”是符号链接：不会通过它写入或删除任何内容。</translation>
    </message>
    <message>
        <source>Cannot open the folder</source>
        <translation>无法打开文件夹</translation>
    </message>
    <message>
        <source>starts at the same address as sound slot %1 at %2: the slots overlap</source>
        <extracomment>%1 is a sound slot number, %2 its address</extracomment>
        <translation>与位于 %2 的声音槽 %1 起始地址相同：声音槽重叠</translation>
    </message>
    <message>
        <source>its sound (%1 bytes) runs into sound slot %2 at %3: the slots overlap</source>
        <extracomment>%1 is a number of bytes, %2 a sound slot number, %3 its address</extracomment>
        <translation>其声音（%1 字节）延伸到位于 %3 的声音槽 %2：声音槽重叠</translation>
    </message>
    <message>
        <source>The project file %1 cannot be locked: %2</source>
        <extracomment>%1 is the project file, %2 the reason</extracomment>
        <translation>无法锁定工程文件 %1：%2</translation>
    </message>
    <message>
        <source>Cannot load %1</source>
        <extracomment>%1 says which file and why</extracomment>
        <translation>无法加载 %1</translation>
    </message>
    <message>
        <source>the codec library %1 has no %2</source>
        <extracomment>%1 is the codec&apos;s library file, %2 the name of a function</extracomment>
        <translation>编解码库 %1 中没有 %2</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>A sentence that needs its full stop</extracomment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>the speech codec library has no encoder (%1)</source>
        <translation>语音编解码库没有编码器（%1）</translation>
    </message>
    <message>
        <source>Add Silence</source>
        <translation>添加静音</translation>
    </message>
    <message>
        <source>Choose Sampling Rate</source>
        <translation>选择采样率</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a file, %2 what is wrong with it</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>it is not a shared library (no DLL header)</source>
        <translation>它不是共享库（没有 DLL 文件头）</translation>
    </message>
    <message>
        <source>it is a program, not a shared library</source>
        <translation>它是程序，不是共享库</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (its section headers are missing)</source>
        <translation>文件已损坏或被截断（缺少节头）</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (its section headers cannot be read)</source>
        <translation>文件已损坏或被截断（无法读取节头）</translation>
    </message>
    <message>
        <source>the file is damaged or cut short (a section lies past its end)</source>
        <translation>文件已损坏或被截断（某个节超出文件末尾）</translation>
    </message>
    <message>
        <source>Windows error %1</source>
        <extracomment>%1 is the number of a Windows error that has no text of the system&apos;s</extracomment>
        <translation>Windows 错误 %1</translation>
    </message>
    <message>
        <source>Reading MP3 and WMA files and changing a sound&apos;s sampling rate need the FFmpeg readers, which this Windows build leaves out; WAV files at the standard rates are read without them.</source>
        <translation>读取 MP3 和 WMA 文件以及更改声音的采样率需要 FFmpeg 读取器，此 Windows 版本未包含它；标准采样率的 WAV 文件无需它即可读取。</translation>
    </message>
    <message>
        <source>There is no library sound %1.</source>
        <extracomment>%1 is the sound&apos;s row in the library, from 1</extracomment>
        <translation>声音库中没有第 %1 个声音。</translation>
    </message>
    <message>
        <source>Cannot make the folder for the copies Undo keeps</source>
        <translation>无法创建撤销所保留副本的文件夹</translation>
    </message>
    <message>
        <source>The project file %1 cannot be written here (it is read-only). Nothing was saved.</source>
        <extracomment>%1 is the project file</extracomment>
        <translation>此处无法写入工程文件 %1（只读）。未保存任何内容。</translation>
    </message>
    <message>
        <source>The project file was changed by another program and has been reloaded, so the command was not carried out. The Undo history starts again from here.</source>
        <translation>工程文件已被其他程序更改并已重新载入，因此未执行该命令。撤销历史从此处重新开始。</translation>
    </message>
    <message>
        <source>The project was left in the middle of a change by a run that ended unexpectedly. Its sound folder was put right:</source>
        <extracomment>Shown on opening a project that a run which ended unexpectedly left half-changed</extracomment>
        <translation>上次意外结束的运行在更改中途留下了此工程。其声音文件夹已恢复：</translation>
    </message>
    <message>
        <source>%1
put back: %2</source>
        <extracomment>%1 and %2: the text so far and the list of sound files</extracomment>
        <translation>%1
已放回：%2</translation>
    </message>
    <message>
        <source>%1
removed, as the project does not name them: %2</source>
        <extracomment>%1 and %2: the text so far and the list of sound files the project does not name</extracomment>
        <translation>%1
已删除（工程未引用）：%2</translation>
    </message>
    <message>
        <source>The copy of %1 could not be kept aside for Undo (%2). Nothing was changed.</source>
        <extracomment>%1 is a sound&apos;s name, %2 why</extracomment>
        <translation>无法为撤销保留 %1 的副本（%2）。未做任何更改。</translation>
    </message>
    <message>
        <source>The copy of %1 kept for &quot;%2&quot; is missing or incomplete, so the step cannot be taken. Nothing was changed.</source>
        <extracomment>%1 is a sound&apos;s name, %2 the step (&quot;Delete hello.wav&quot;)</extracomment>
        <translation>为“%2”保留的 %1 副本丢失或不完整，因此无法执行此步骤。未做任何更改。</translation>
    </message>
    <message>
        <source>%1 in the sound folder was changed or removed by another program since &quot;%2&quot;, so the step cannot be taken. Nothing was changed.</source>
        <translation>自“%2”以来，声音文件夹中的 %1 已被其他程序更改或删除，因此无法执行此步骤。未做任何更改。</translation>
    </message>
    <message>
        <source>Another file stands at %1 in the sound folder, so &quot;%2&quot; cannot be taken. Nothing was changed.</source>
        <translation>声音文件夹中的 %1 处已有其他文件，因此无法执行“%2”。未做任何更改。</translation>
    </message>
    <message>
        <source>Cannot move</source>
        <translation>无法移动</translation>
    </message>
    <message>
        <source>%1 changed while it was being read; try again.</source>
        <extracomment>%1 is a sound file</extracomment>
        <translation>%1 在读取时被更改；请重试。</translation>
    </message>
    <message>
        <source>Con&amp;vert MP3/WMA to WAV</source>
        <translation>MP3/WMA 转换为 WAV(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Key</source>
        <extracomment>The Mode menu&apos;s item for the key control mode</extracomment>
        <translation>按键(&amp;K)</translation>
    </message>
    <message>
        <source>Matri&amp;x 3x8</source>
        <translation>3x8 矩阵(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Compile (Save BIN)	F4</source>
        <translation>编译（保存 BIN）(&amp;C)	F4</translation>
    </message>
    <message>
        <source>&amp;Help Content	F1</source>
        <translation>帮助内容(&amp;H)	F1</translation>
    </message>
    <message>
        <source>Play as en&amp;coded</source>
        <translation>按编码效果播放(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Trim silence</source>
        <translation>裁剪静音(&amp;T)</translation>
    </message>
    <message>
        <source>Le&amp;vel loudness</source>
        <translation>统一响度(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;WAV / MP3 / WMA</source>
        <translation>&amp;WAV / MP3 / WMA</translation>
    </message>
    <message>
        <source>1&amp;00ms</source>
        <translation>100 毫秒(&amp;0)</translation>
    </message>
    <message>
        <source>200&amp;ms</source>
        <translation>200 毫秒(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;300ms</source>
        <translation>300 毫秒(&amp;3)</translation>
    </message>
    <message>
        <source>Play co&amp;mpiled image</source>
        <translation>播放已编译的映像(&amp;M)</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <extracomment>%1 is a lock file, %2 the system&apos;s reason</extracomment>
        <translation>无法锁定 %1：%2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <extracomment>%1 is a file, %2 the system&apos;s reason</extracomment>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>%1 is a device, not a file</source>
        <extracomment>%1 is a path; a device such as /dev/null</extracomment>
        <translation>%1 是设备，不是文件</translation>
    </message>
    <message>
        <source>%1 is a FIFO, not a file</source>
        <extracomment>%1 is a path; a FIFO is a named pipe</extracomment>
        <translation>%1 是 FIFO（命名管道），不是文件</translation>
    </message>
    <message>
        <source>%1 is a socket, not a file</source>
        <extracomment>%1 is a path</extracomment>
        <translation>%1 是套接字，不是文件</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, not a file</source>
        <extracomment>%1 is a path</extracomment>
        <translation>%1 是符号链接，不是文件</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <extracomment>%1 is a path</extracomment>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 is a hard link (the file has %2 names), not a file of its own</source>
        <extracomment>%1 is a path, %2 how many names the file has</extracomment>
        <translation>%1 是硬链接（该文件有 %2 个名称），不是独立的文件</translation>
    </message>
</context>
<context>
    <name>KeyGrid</name>
    <message>
        <source>Key %1</source>
        <translation>按键 %1</translation>
    </message>
</context>
<context>
    <name>OkCancelButtons</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vox::CAddSilenceDlg</name>
    <message>
        <source>Add Silence</source>
        <translation>添加静音</translation>
    </message>
    <message>
        <source>10ms</source>
        <translation>10 毫秒</translation>
    </message>
    <message>
        <source>s</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Input a silence time</source>
        <translation>输入静音时长</translation>
    </message>
</context>
<context>
    <name>vox::CEquationSetupDlg</name>
    <message>
        <source>Equation Setup</source>
        <translation>组合设置</translation>
    </message>
    <message>
        <source>Input Range : 0 - 219</source>
        <translation>输入范围：0 - 219</translation>
    </message>
</context>
<context>
    <name>vox::CKeySetupDlg</name>
    <message>
        <source>Key Setup</source>
        <translation>按键设置</translation>
    </message>
</context>
<context>
    <name>vox::COptionsDlg</name>
    <message>
        <source>External Mode</source>
        <translation>外部模式</translation>
    </message>
    <message>
        <source>Pull High Resistor</source>
        <translation>上拉电阻</translation>
    </message>
    <message>
        <source>BackGround Music</source>
        <translation>背景音乐</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Sound Output</source>
        <translation>声音输出</translation>
    </message>
    <message>
        <source>DAC</source>
        <translation>DAC</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>Busy Mode :</source>
        <translation>忙信号电平：</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>低电平</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高电平</translation>
    </message>
    <message>
        <source>Control Mode :</source>
        <translation>控制模式：</translation>
    </message>
</context>
<context>
    <name>vox::CSamplingDlg</name>
    <message>
        <source>Choose Sampling Rate</source>
        <translation>选择采样率</translation>
    </message>
</context>
<context>
    <name>vox::CSoundToolDlg</name>
    <message>
        <source>Trim silence</source>
        <translation>裁剪静音</translation>
    </message>
    <message>
        <source>Level loudness</source>
        <translation>统一响度</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>之前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>之后</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>响度</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>%1 LUFS</source>
        <translation>%1 LUFS</translation>
    </message>
    <message>
        <source>Flash bytes saved</source>
        <translation>节省的闪存字节</translation>
    </message>
</context>
<context>
    <name>vox::CVoxBuilderDlg</name>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Equation No. :</source>
        <translation>组合号：</translation>
    </message>
    <message>
        <source>Flash :</source>
        <translation>闪存：</translation>
    </message>
    <message>
        <source>Sound Length</source>
        <translation>声音长度</translation>
    </message>
    <message>
        <source>Flash Used</source>
        <translation>闪存用量</translation>
    </message>
    <message>
        <source>About VoxBuilder</source>
        <translation>关于 VoxBuilder</translation>
    </message>
    <message>
        <source>%1
VoxBuilder version %2</source>
        <translation>%1
VoxBuilder 版本 %2</translation>
    </message>
    <message>
        <source>Image compiled: %1</source>
        <translation>映像已编译：%1</translation>
    </message>
    <message>
        <source>Project saved: %1</source>
        <translation>工程已保存：%1</translation>
    </message>
    <message>
        <source>A copy of the project was saved</source>
        <translation>已保存工程副本</translation>
    </message>
    <message>
        <source>Change Playlist Entry</source>
        <translation>更改播放列表项</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>添加 %1</translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation>添加到播放列表</translation>
    </message>
    <message>
        <source>Move Playlist Entry</source>
        <translation>移动播放列表项</translation>
    </message>
    <message>
        <source>Load %1</source>
        <translation>载入 %1</translation>
    </message>
    <message>
        <source>Load %1 sounds</source>
        <translation>载入 %1 个声音</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>Empty Sound Library</source>
        <translation>清空声音库</translation>
    </message>
    <message>
        <source>Delete Playlist Entry</source>
        <translation>删除播放列表项</translation>
    </message>
    <message>
        <source>Empty Playlist</source>
        <translation>清空播放列表</translation>
    </message>
    <message>
        <source>Insert into Playlist</source>
        <translation>插入到播放列表</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>模式 %1</translation>
    </message>
    <message>
        <source>The project %1 is no longer there. It was taken off the recent projects.</source>
        <translation>工程 %1 已不存在，已从最近的工程中移除。</translation>
    </message>
    <message>
        <source>Trim %1</source>
        <translation>裁剪 %1</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>统一响度 %1</translation>
    </message>
    <message>
        <source>Load External BIN</source>
        <translation>载入外部 BIN</translation>
    </message>
</context>
<context>
    <name>vox::ChangeBar</name>
    <message>
        <source>Another program changed the project file. Reload it, dropping this window&apos;s changes, or keep this window&apos;s project and write it over the file?</source>
        <translation>其他程序更改了工程文件。重新载入（放弃本窗口的更改），还是保留本窗口的工程并覆盖该文件？</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>重新载入(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep mine</source>
        <translation>保留我的(&amp;K)</translation>
    </message>
</context>
<context>
    <name>vox::EditMenu</name>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>撤销 %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>重做 %1(&amp;R)</translation>
    </message>
</context>
<context>
    <name>vox::RecentProjectsMenu</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>最近的工程(&amp;R)</translation>
    </message>
</context>
<context>
    <name>vox::SetupDialog</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>vox::SoundToolActions</name>
    <message>
        <source>%1 has no silence to trim.</source>
        <translation>%1 没有可裁剪的静音。</translation>
    </message>
    <message>
        <source>%1 is silent: there is nothing to level.</source>
        <translation>%1 是静音：没有可调整的响度。</translation>
    </message>
    <message>
        <source>%1 is silent throughout: a trim would leave nothing of it.</source>
        <translation>%1 全程静音：裁剪后将一无所剩。</translation>
    </message>
    <message>
        <source>%1 is already within %2 LU of %3 LUFS: it is left as it is.</source>
        <extracomment>%2 is a loudness difference, %3 the loudness Level brings sounds to</extracomment>
        <translation>%1 的响度已在 %3 LUFS 的 %2 LU 以内：保持不变。</translation>
    </message>
</context>
<context>
    <name>vox::WaveformPanel</name>
    <message>
        <source>%1: %2 ms, peak %3 dBFS, loudness %4 LUFS, silence %5 ms at the start and %6 ms at the end</source>
        <translation>%1：%2 毫秒，峰值 %3 dBFS，响度 %4 LUFS，开头静音 %5 毫秒，结尾静音 %6 毫秒</translation>
    </message>
    <message>
        <source>Select a library sound</source>
        <translation>请选择声音库中的声音</translation>
    </message>
</context>
</TS>
