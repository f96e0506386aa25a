<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>resivo::ColumnChooser</name>
    <message>
        <source>Colu&amp;mns</source>
        <translation>列(&amp;M)</translation>
    </message>
</context>
<context>
    <name>resivo::DesignFile</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>the inputs have no &quot;%1&quot;</source>
        <translation>输入中没有“%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no count</source>
        <translation>“%1”不是计数</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no range</source>
        <translation>“%1”不是范围</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no text</source>
        <translation>“%1”不是文本</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is &apos;%2&apos;, which this version does not know</source>
        <translation>“%1”为“%2”，此版本不认识</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is &apos;%2&apos;, which is no series</source>
        <translation>“%1”为“%2”，不是标准系列</translation>
    </message>
    <message>
        <source>&quot;mc&quot; is no object</source>
        <translation>“mc”不是对象</translation>
    </message>
    <message>
        <source>it holds no JSON object</source>
        <translation>其中没有 JSON 对象</translation>
    </message>
    <message>
        <source>its &quot;version&quot; is no count</source>
        <translation>其“version”不是计数</translation>
    </message>
    <message>
        <source>it was written by a newer version (format %1; this version reads format %2 and older)</source>
        <translation>它由更新的版本写入（格式 %1；此版本只能读取格式 %2 及更早的格式）</translation>
    </message>
    <message>
        <source>it holds no &quot;inputs&quot; object</source>
        <translation>其中没有“inputs”对象</translation>
    </message>
    <message>
        <source>it is no JSON: %1</source>
        <translation>它不是 JSON：%1</translation>
    </message>
    <message>
        <source>it is no regular file (a folder, FIFO or device)</source>
        <translation>它不是普通文件（而是文件夹、FIFO 或设备）</translation>
    </message>
    <message>
        <source>it holds more than 16 MiB: no design is that large</source>
        <translation>它超过 16 MiB：没有哪个设计有这么大</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, but a leg has 1 or 2 parts</source>
        <translation>“%1”为 %2，但一条支路只有 1 或 2 个电阻</translation>
    </message>
    <message>
        <source>the texts have no &quot;%1&quot;</source>
        <translation>文本中没有“%1”</translation>
    </message>
    <message>
        <source>it holds no &quot;texts&quot; object</source>
        <translation>其中没有“texts”对象</translation>
    </message>
</context>
<context>
    <name>resivo::DesignerWindow</name>
    <message>
        <source>%1: the settings are no regular file (a FIFO or device); this session&apos;s are not kept</source>
        <translation>%1：设置不是普通文件（而是 FIFO 或设备）；本次会话的设置不会保存</translation>
    </message>
    <message>
        <source>Save the plot as PNG or SVG…</source>
        <translation>将图另存为 PNG 或 SVG…</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>打开(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>最近打开(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>另存为(&amp;A)…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>导出 &amp;CSV…</translation>
    </message>
    <message>
        <source>Export &amp;JSON…</source>
        <translation>导出 &amp;JSON…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Copy rows as C&amp;SV</source>
        <translation>将所选行复制为 C&amp;SV</translation>
    </message>
    <message>
        <source>Copy &quot;R1, R2&quot; as &amp;RKM</source>
        <translation>以 &amp;RKM 复制“R1, R2”</translation>
    </message>
    <message>
        <source>Copy the resivo-cli co&amp;mmand</source>
        <translation>复制 resivo-cli 命令(&amp;M)</translation>
    </message>
    <message>
        <source>Save the &amp;candidates plot…</source>
        <translation>保存候选图(&amp;C)…</translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation>搜索进度</translation>
    </message>
    <message>
        <source>Stop the search</source>
        <translation>停止搜索</translation>
    </message>
    <message>
        <source>the last design</source>
        <translation>上次的设计</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>正在搜索…</translation>
    </message>
    <message>
        <source>No pair meets the inputs</source>
        <translation>没有满足输入的电阻对</translation>
    </message>
    <message>
        <source>Designs found: %1</source>
        <translation>找到的设计：%1</translation>
    </message>
    <message>
        <source>Stopped; the results shown are of earlier inputs</source>
        <translation>已停止；显示的结果属于之前的输入</translation>
    </message>
    <message>
        <source>Open a design</source>
        <translation>打开设计</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Designs (*.json);;All files (*)</source>
        <translation>设计 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Save the design</source>
        <translation>保存设计</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>导出 JSON</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Save the plot</source>
        <translation>保存图</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 图像 (*.png);;SVG 图形 (*.svg)</translation>
    </message>
    <message>
        <source>%1: the plot could not be written</source>
        <translation>%1：无法写入该图</translation>
    </message>
    <message>
        <source>Save the &amp;histogram plot…</source>
        <translation>保存直方图(&amp;H)…</translation>
    </message>
    <message>
        <source>No pair meets the inputs: the window lies below the lowest reference, and a regulator&apos;s output is at least its reference</source>
        <translation>没有电阻对满足输入：窗口低于最低基准电压，而稳压器的输出至少为其基准电压</translation>
    </message>
    <message>
        <source>No pair meets the inputs: the window lies above the highest input voltage, and a plain divider&apos;s output is at most its input</source>
        <translation>没有电阻对满足输入：窗口高于最高输入电压，而普通分压器的输出至多为其输入电压</translation>
    </message>
    <message>
        <source>Stopped before any design was found</source>
        <translation>已停止，尚未找到任何设计</translation>
    </message>
    <message>
        <source>%1[*] — Resivo Designer</source>
        <translation>%1[*] — Resivo 设计器</translation>
    </message>
    <message>
        <source>Resivo Designer</source>
        <translation>Resivo 设计器</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1 有尚未保存的更改。</translation>
    </message>
    <message>
        <source>Save them before closing?</source>
        <translation>关闭前保存这些更改吗？</translation>
    </message>
    <message>
        <source>%1: not written, as the results shown are of earlier inputs than those on screen</source>
        <translation>%1：未写入，因为显示的结果来自屏幕上输入之前的输入</translation>
    </message>
    <message>
        <source>The results shown are of earlier inputs than those on screen: make the inputs valid, or let the search end, and export then.</source>
        <translation>显示的结果来自屏幕上输入之前的输入：请先使输入有效，或等待搜索结束，然后再导出。</translation>
    </message>
    <message>
        <source>Copied the results of earlier inputs than those on screen</source>
        <translation>已复制的结果来自屏幕上输入之前的输入</translation>
    </message>
    <message>
        <source>Stops the search under way</source>
        <translation>停止正在进行的搜索</translation>
    </message>
    <message>
        <source>Save the ra&amp;nges plot…</source>
        <translation>保存范围图(&amp;N)…</translation>
    </message>
    <message>
        <source>Export re&amp;port…</source>
        <translation>导出报告(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Check a &amp;pair…</source>
        <translation>检查一对电阻(&amp;P)…</translation>
    </message>
    <message>
        <source>%1: no design is selected to report</source>
        <translation>%1：没有选中可报告的设计</translation>
    </message>
    <message>
        <source>Export report</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>PDF document (*.pdf);;HTML page (*.html)</source>
        <translation>PDF 文档 (*.pdf);;HTML 网页 (*.html)</translation>
    </message>
    <message>
        <source>Resivo Designer report</source>
        <translation>Resivo 设计器报告</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>The resivo-cli command</source>
        <translation>resivo-cli 命令</translation>
    </message>
    <message>
        <source>Schematic</source>
        <translation>原理图</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Candidates</source>
        <translation>候选</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
    </message>
</context>
<context>
    <name>resivo::HistogramChart</name>
    <message>
        <source>Monte Carlo outputs of the selected design</source>
        <translation>所选设计的蒙特卡洛输出</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>抽样次数</translation>
    </message>
    <message>
        <source>Monte Carlo histogram</source>
        <translation>蒙特卡洛直方图</translation>
    </message>
    <message>
        <source>How many draws of the selected design&apos;s Monte Carlo run fall into each output bin, with the window, the worst-case range and the RSS range marked</source>
        <translation>所选设计的蒙特卡洛运行中落入每个输出区间的抽样次数，并标出窗口、最坏情况范围和 RSS 范围</translation>
    </message>
    <message>
        <source>Draws per bin</source>
        <translation>每个区间的抽样次数</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Worst case</source>
        <translation>最坏情况</translation>
    </message>
    <message>
        <source>RSS</source>
        <translation>RSS</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
</context>
<context>
    <name>resivo::InputsPanel</name>
    <message>
        <source>&amp;Topology</source>
        <translation>拓扑(&amp;T)</translation>
    </message>
    <message>
        <source>Topology</source>
        <translation>拓扑</translation>
    </message>
    <message>
        <source>Feedback: reference across R2</source>
        <translation>反馈：基准跨接 R2</translation>
    </message>
    <message>
        <source>Adjust: reference across R1</source>
        <translation>调整：基准跨接 R1</translation>
    </message>
    <message>
        <source>Target &amp;output</source>
        <translation>目标输出(&amp;O)</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>The wanted output voltage (&quot;3.3&quot;, &quot;5 V&quot;)</source>
        <translation>期望的输出电压（“3.3”、“5 V”）</translation>
    </message>
    <message>
        <source>Window given as</source>
        <translation>窗口给定方式</translation>
    </message>
    <message>
        <source>± %</source>
        <translation>± %</translation>
    </message>
    <message>
        <source>min..max</source>
        <translation>最小..最大</translation>
    </message>
    <message>
        <source>Window ±</source>
        <translation>窗口 ±</translation>
    </message>
    <message>
        <source>The window is the output × (1 ∓ this) (&quot;2%&quot; or &quot;2&quot;)</source>
        <translation>窗口为输出 × (1 ∓ 此值)（“2%”或“2”）</translation>
    </message>
    <message>
        <source>Window lowest</source>
        <translation>窗口下限</translation>
    </message>
    <message>
        <source>Lowest output the window allows</source>
        <translation>窗口允许的最低输出</translation>
    </message>
    <message>
        <source>Window highest</source>
        <translation>窗口上限</translation>
    </message>
    <message>
        <source>Highest output the window allows</source>
        <translation>窗口允许的最高输出</translation>
    </message>
    <message>
        <source>&amp;Reference</source>
        <translation>参考电压(&amp;R)</translation>
    </message>
    <message>
        <source>Typical</source>
        <translation>典型值</translation>
    </message>
    <message>
        <source>Typical reference voltage (&quot;0.8&quot;, &quot;1.25 V&quot;)</source>
        <translation>典型基准电压（“0.8”、“1.25 V”）</translation>
    </message>
    <message>
        <source>Range given as</source>
        <translation>范围给定方式</translation>
    </message>
    <message>
        <source>The reference&apos;s range as a tolerance, or by its ends</source>
        <translation>基准电压的范围：以容差给出，或以两端给出</translation>
    </message>
    <message>
        <source>Tolerance ±</source>
        <translation>容差 ±</translation>
    </message>
    <message>
        <source>The range is the reference × (1 ∓ this) (&quot;1%&quot; or &quot;1&quot;)</source>
        <translation>范围为基准 × (1 ∓ 此值)（“1%”或“1”）</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Lowest reference voltage</source>
        <translation>最低基准电压</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Highest reference voltage</source>
        <translation>最高基准电压</translation>
    </message>
    <message>
        <source>&amp;Pin current</source>
        <translation>引脚电流(&amp;P)</translation>
    </message>
    <message>
        <source>Typical current of the sense pin (&quot;50n&quot;, &quot;-1 µA&quot;)</source>
        <translation>检测引脚的典型电流（“50n”、“-1 µA”）</translation>
    </message>
    <message>
        <source>Lowest pin current; empty with the highest: the typical value alone</source>
        <translation>最低引脚电流；与最高值同为空时：仅用典型值</translation>
    </message>
    <message>
        <source>typical</source>
        <translation>典型值</translation>
    </message>
    <message>
        <source>Highest pin current; empty with the lowest: the typical value alone</source>
        <translation>最高引脚电流；与最低值同为空时：仅用典型值</translation>
    </message>
    <message>
        <source>R&amp;1</source>
        <translation>R&amp;1</translation>
    </message>
    <message>
        <source>R&amp;2</source>
        <translation>R&amp;2</translation>
    </message>
    <message>
        <source>%1 series</source>
        <translation>%1 系列</translation>
    </message>
    <message>
        <source>The standard series %1&apos;s values come from</source>
        <translation>%1 取值所用的标准系列</translation>
    </message>
    <message>
        <source>%1 lowest</source>
        <translation>%1 最小值</translation>
    </message>
    <message>
        <source>%1 highest</source>
        <translation>%1 最大值</translation>
    </message>
    <message>
        <source>%1 tolerance</source>
        <translation>%1 容差</translation>
    </message>
    <message>
        <source>Tolerance of %1&apos;s parts (&quot;1%&quot;); empty: the series&apos; usual one</source>
        <translation>%1 元件的容差（“1%”）；为空：该系列的常用容差</translation>
    </message>
    <message>
        <source>usual</source>
        <translation>常用</translation>
    </message>
    <message>
        <source>&amp;Criterion</source>
        <translation>判据(&amp;C)</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>判据</translation>
    </message>
    <message>
        <source>What must lie inside the window for a pair to be accepted</source>
        <translation>电阻对被接受时必须落在窗口内的量</translation>
    </message>
    <message>
        <source>Worst case</source>
        <translation>最坏情况</translation>
    </message>
    <message>
        <source>RSS</source>
        <translation>RSS</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>良率</translation>
    </message>
    <message>
        <source>Minimum yield</source>
        <translation>最低良率</translation>
    </message>
    <message>
        <source>With the yield criterion: the least share inside the window (&quot;0.999&quot;, &quot;99.9%&quot;)</source>
        <translation>良率判据下：落在窗口内的最低比例（“0.999”、“99.9%”）</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>抽样次数</translation>
    </message>
    <message>
        <source>Monte Carlo draws per candidate, and for the selected design&apos;s figures</source>
        <translation>每个候选的蒙特卡洛抽样次数，也用于所选设计的数据</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>分布</translation>
    </message>
    <message>
        <source>Uniform over each band and range, or normal with the band&apos;s ends at ∓ σ standard deviations</source>
        <translation>在每个区间和范围内均匀分布，或区间两端位于 ∓ σ 个标准差的正态分布</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>均匀</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正态</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>种子</translation>
    </message>
    <message>
        <source>Seed of the Monte Carlo draws</source>
        <translation>蒙特卡洛抽样的随机种子</translation>
    </message>
    <message>
        <source>σ per tolerance</source>
        <translation>每个容差的 σ 数</translation>
    </message>
    <message>
        <source>How many standard deviations a tolerance or a range&apos;s half-width is</source>
        <translation>一个容差或范围半宽相当于多少个标准差</translation>
    </message>
    <message>
        <source>&amp;Limits</source>
        <translation>限制(&amp;L)</translation>
    </message>
    <message>
        <source>Current lowest</source>
        <translation>电流下限</translation>
    </message>
    <message>
        <source>Least current through R2 (&quot;100u&quot;); both empty: no limit</source>
        <translation>流过 R2 的最小电流（“100u”）；两者都为空：不限制</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Current highest</source>
        <translation>电流上限</translation>
    </message>
    <message>
        <source>Most current through R2 (&quot;1m&quot;); both empty: no limit</source>
        <translation>流过 R2 的最大电流（“1m”）；两者都为空：不限制</translation>
    </message>
    <message>
        <source>R1 + R2 lowest</source>
        <translation>R1 + R2 下限</translation>
    </message>
    <message>
        <source>Least total resistance; both empty: no limit</source>
        <translation>最小总电阻；两者都为空：不限制</translation>
    </message>
    <message>
        <source>R1 + R2 highest</source>
        <translation>R1 + R2 上限</translation>
    </message>
    <message>
        <source>Most total resistance; both empty: no limit</source>
        <translation>最大总电阻；两者都为空：不限制</translation>
    </message>
    <message>
        <source>Current ratio</source>
        <translation>电流比</translation>
    </message>
    <message>
        <source>Least current through R2 as a multiple of the pin current; empty: no limit</source>
        <translation>流过 R2 的最小电流，以引脚电流的倍数表示；为空：不限制</translation>
    </message>
    <message>
        <source>R&amp;anking</source>
        <translation>排序(&amp;A)</translation>
    </message>
    <message>
        <source>Rank by</source>
        <translation>排序依据</translation>
    </message>
    <message>
        <source>The order of the results</source>
        <translation>结果的顺序</translation>
    </message>
    <message>
        <source>Pair order</source>
        <translation>电阻对顺序</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>分布宽度</translation>
    </message>
    <message>
        <source>Divider current</source>
        <translation>分压器电流</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>前 N 个</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Re&amp;gulator</source>
        <translation>稳压器(&amp;G)</translation>
    </message>
    <message>
        <source>None: the figures below</source>
        <translation>无：使用下方数值</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>A regulator of the library or of your own file (resivo/regulators.json in your configuration folder); choosing one fills the topology, the reference and the pin current, which stay editable. Type part of a name to search.</source>
        <translation>库中的稳压器或您自己文件（配置文件夹中的 resivo/regulators.json）中的稳压器；选择后会填入拓扑、基准电压和引脚电流，这些值仍可编辑。输入名称的一部分即可搜索。</translation>
    </message>
    <message>
        <source>Regulator preset</source>
        <translation>稳压器预设</translation>
    </message>
    <message>
        <source>Your own regulators were not read: %1</source>
        <translation>未能读取您自己的稳压器：%1</translation>
    </message>
    <message>
        <source>%1 TCR</source>
        <translation>%1 温度系数</translation>
    </message>
    <message>
        <source>Temperature coefficient of %1 in ppm/°C (&quot;100&quot; or &quot;100ppm&quot;), its sign unknown; empty: none</source>
        <translation>%1 的温度系数，单位 ppm/°C（“100”或“100ppm”），符号未知；留空：无</translation>
    </message>
    <message>
        <source>the tolerances hold at 25 °C, and each TCR widens its band by its drift over the range; both empty: no drift</source>
        <translation>容差在 25 °C 下成立，每个温度系数按其在该范围内的漂移加宽容差带；两者均留空：无漂移</translation>
    </message>
    <message>
        <source>Lowest °C</source>
        <translation>最低 °C</translation>
    </message>
    <message>
        <source>Lowest temperature the design must hold at (&quot;-40&quot;); %1</source>
        <translation>设计须满足的最低温度（“-40”）；%1</translation>
    </message>
    <message>
        <source>Highest °C</source>
        <translation>最高 °C</translation>
    </message>
    <message>
        <source>Highest temperature the design must hold at (&quot;85&quot;); %1</source>
        <translation>设计须满足的最高温度（“85”）；%1</translation>
    </message>
    <message>
        <source>The window around the output as a tolerance, or by its ends; or no window: every pair is accepted and ranked (worst-case criterion only)</source>
        <translation>输出周围的窗口：以容差给出，或以两端给出；或不设窗口：接受并排序所有电阻对（仅限最坏情况判据）</translation>
    </message>
    <message>
        <source>No window: rank every pair</source>
        <translation>无窗口：对所有电阻对排序</translation>
    </message>
    <message>
        <source>Score: error and current</source>
        <translation>评分：误差与电流</translation>
    </message>
    <message>
        <source>Fewest parts</source>
        <translation>最少元件</translation>
    </message>
    <message>
        <source>Target current</source>
        <translation>目标电流</translation>
    </message>
    <message>
        <source>The wanted current through R2 (&quot;100u&quot;): the score ranks by it, and ties of the other rankings go to the nearest; empty: none</source>
        <translation>期望流过 R2 的电流（“100u”）：评分按它排序，其他排序方式的并列项取最接近者；留空：无</translation>
    </message>
    <message>
        <source>Keep only the first N; empty: every accepted pair, or %1 without a window</source>
        <translation>只保留前 N 个；为空：所有被接受的电阻对，无窗口时为 %1 个</translation>
    </message>
    <message>
        <source>Where the reference sits: across R2 (feedback pin) or across R1 (adjust pin); or no regulator: an input voltage across R1 + R2, the output at their junction</source>
        <translation>基准电压所在位置：跨接 R2（反馈引脚）或跨接 R1（调整引脚）；或不用稳压器：输入电压加在 R1 + R2 两端，输出取自二者的连接点</translation>
    </message>
    <message>
        <source>Plain divider: input across R1 + R2</source>
        <translation>普通分压器：输入加在 R1 + R2 两端</translation>
    </message>
    <message>
        <source>&amp;Input voltage</source>
        <translation>输入电压(&amp;I)</translation>
    </message>
    <message>
        <source>Typical input</source>
        <translation>典型输入</translation>
    </message>
    <message>
        <source>Typical input voltage across R1 + R2 (&quot;12&quot;, &quot;3.3 V&quot;)</source>
        <translation>加在 R1 + R2 两端的典型输入电压（“12”、“3.3 V”）</translation>
    </message>
    <message>
        <source>Input range given as</source>
        <translation>输入范围给定方式</translation>
    </message>
    <message>
        <source>The input voltage&apos;s range as a tolerance, or by its ends</source>
        <translation>输入电压的范围：以容差给定，或以两端给定</translation>
    </message>
    <message>
        <source>Input tolerance ±</source>
        <translation>输入容差 ±</translation>
    </message>
    <message>
        <source>The range is the input voltage × (1 ∓ this) (&quot;5%&quot; or &quot;5&quot;)</source>
        <translation>范围为输入电压 × (1 ∓ 此值)（“5%”或“5”）</translation>
    </message>
    <message>
        <source>Lowest input</source>
        <translation>最低输入</translation>
    </message>
    <message>
        <source>Lowest input voltage</source>
        <translation>最低输入电压</translation>
    </message>
    <message>
        <source>Highest input</source>
        <translation>最高输入</translation>
    </message>
    <message>
        <source>Highest input voltage</source>
        <translation>最高输入电压</translation>
    </message>
    <message>
        <source>Loa&amp;d current</source>
        <translation>负载电流(&amp;D)</translation>
    </message>
    <message>
        <source>Typical load current</source>
        <translation>典型负载电流</translation>
    </message>
    <message>
        <source>Typical current the load draws from the junction (&quot;1u&quot;; below zero it feeds the junction)</source>
        <translation>负载从连接点汲取的典型电流（“1u”；小于零时向连接点注入电流）</translation>
    </message>
    <message>
        <source>Lowest load current</source>
        <translation>最低负载电流</translation>
    </message>
    <message>
        <source>Lowest load current; empty with the highest: the typical value alone</source>
        <translation>最低负载电流；与最高值同为空时：仅用典型值</translation>
    </message>
    <message>
        <source>Highest load current</source>
        <translation>最高负载电流</translation>
    </message>
    <message>
        <source>Highest load current; empty with the lowest: the typical value alone</source>
        <translation>最高负载电流；与最低值同为空时：仅用典型值</translation>
    </message>
    <message>
        <source>%1 values from</source>
        <translation>%1 取值来源</translation>
    </message>
    <message>
        <source>Where %1&apos;s values come from: a standard series, or a stock list of the values you have</source>
        <translation>%1 的取值来源：标准系列，或列出您现有阻值的库存清单</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
    <message>
        <source>Stock list file</source>
        <translation>库存清单文件</translation>
    </message>
    <message>
        <source>%1 stock list</source>
        <translation>%1 库存清单</translation>
    </message>
    <message>
        <source>The file of %1&apos;s values: one value a line (&quot;4K7&quot; or &quot;4K7, 1%&quot;; &quot;#&quot; comments) or a CSV with a &quot;value&quot; column (and &quot;tolerance&quot;); read again when it changes</source>
        <translation>%1 的阻值文件：每行一个阻值（“4K7”或“4K7, 1%”；“#”为注释），或带“value”列（及“tolerance”列）的 CSV；文件改动时重新读取</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>浏览…</translation>
    </message>
    <message>
        <source>Browse for %1&apos;s stock list</source>
        <translation>浏览 %1 的库存清单</translation>
    </message>
    <message>
        <source>Chooses %1&apos;s stock list file in a dialog</source>
        <translation>在对话框中选择 %1 的库存清单文件</translation>
    </message>
    <message>
        <source>R1&apos;s stock list</source>
        <translation>R1 的库存清单</translation>
    </message>
    <message>
        <source>R2&apos;s stock list</source>
        <translation>R2 的库存清单</translation>
    </message>
    <message>
        <source>Stock lists (*.txt *.csv);;All files (*)</source>
        <translation>库存清单 (*.txt *.csv);;所有文件 (*)</translation>
    </message>
    <message>
        <source>whole list</source>
        <translation>整个清单</translation>
    </message>
    <message>
        <source>each value&apos;s own</source>
        <translation>各阻值自带</translation>
    </message>
    <message>
        <source>%1 parts</source>
        <translation>%1 电阻数</translation>
    </message>
    <message>
        <source>What %1 may be made of: one of its values, or also two of them (the same one twice too) joined as Combine says</source>
        <translation>%1 可由什么组成：其中一个阻值，或者也可由其中两个阻值（同一阻值两次也可）按“组合”的方式连接</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Up to 2</source>
        <translation>至多 2</translation>
    </message>
    <message>
        <source>Combine</source>
        <translation>组合</translation>
    </message>
    <message>
        <source>How a leg of two parts is joined: in series, in parallel, or either</source>
        <translation>两个电阻组成的支路如何连接：串联、并联或两者皆可</translation>
    </message>
    <message>
        <source>Series</source>
        <comment>joined</comment>
        <translation>串联</translation>
    </message>
    <message>
        <source>Parallel</source>
        <comment>joined</comment>
        <translation>并联</translation>
    </message>
    <message>
        <source>Both</source>
        <comment>joined</comment>
        <translation>两者皆可</translation>
    </message>
    <message>
        <source>Least current through R2 as a multiple of the load current; empty: no limit</source>
        <translation>流过 R2 的最小电流，以负载电流的倍数表示；为空：不限制</translation>
    </message>
    <message>
        <source>Type part of a regulator&apos;s name: the list then offers every preset whose name holds it</source>
        <translation>输入稳压器名称的一部分：列表随即给出名称中含有它的每个预设</translation>
    </message>
    <message>
        <source>Reference typical</source>
        <translation>参考电压典型值</translation>
    </message>
    <message>
        <source>Reference range given as</source>
        <translation>参考电压范围给定方式</translation>
    </message>
    <message>
        <source>Reference tolerance ±</source>
        <translation>参考电压容差 ±</translation>
    </message>
    <message>
        <source>Reference lowest</source>
        <translation>参考电压最低值</translation>
    </message>
    <message>
        <source>Reference highest</source>
        <translation>参考电压最高值</translation>
    </message>
    <message>
        <source>Pin current typical</source>
        <translation>引脚电流典型值</translation>
    </message>
    <message>
        <source>Pin current lowest</source>
        <translation>引脚电流最低值</translation>
    </message>
    <message>
        <source>Pin current highest</source>
        <translation>引脚电流最高值</translation>
    </message>
    <message>
        <source>Te&amp;mperature</source>
        <translation>温度(&amp;M)</translation>
    </message>
    <message>
        <source>One way per value</source>
        <translation>每个阻值一种做法</translation>
    </message>
    <message>
        <source>Every way</source>
        <translation>所有做法</translation>
    </message>
    <message>
        <source>Lowest value of each part of %1 (&quot;1k&quot;, &quot;4K7&quot;), not of the leg: two parts in parallel may make half of it</source>
        <translation>%1 每个电阻的最小值（“1k”、“4K7”），而非整臂的：两个并联可得其一半</translation>
    </message>
    <message>
        <source>Highest value of each part of %1 (&quot;1M&quot;, &quot;97.6k&quot;), not of the leg: two parts in series may make twice it</source>
        <translation>%1 每个电阻的最大值（“1M”、“97.6k”），而非整臂的：两个串联可得其两倍</translation>
    </message>
    <message>
        <source>Ways of a value</source>
        <translation>同值做法</translation>
    </message>
    <message>
        <source>Of the designs whose legs have the same nominal resistances, show one: the fewest resistors, then the parts of the lowest E-series (E3 first), then the first in pair order; so the top holds that many distinct values. Every way shows 69 kΩ as 1K+68K and as 22K+47K</source>
        <translation>两臂标称阻值相同的设计只显示一个：电阻最少的，其次是所用电阻属于最低 E 系列的（E3 优先），再次是组合顺序最靠前的；这样前 N 个都是不同的阻值。“所有做法”会把 69 kΩ 同时显示为 1K+68K 和 22K+47K</translation>
    </message>
</context>
<context>
    <name>resivo::LatestWorker</name>
    <message>
        <source>The system cannot start another thread</source>
        <translation>系统无法再启动一个线程</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Unexpected error: %1</source>
        <translation>意外错误：%1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>意外错误</translation>
    </message>
</context>
<context>
    <name>resivo::PairCheckDialog</name>
    <message>
        <source>&amp;Take the selected pair</source>
        <translation>采用选中的一对(&amp;T)</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>检查(&amp;H)</translation>
    </message>
    <message>
        <source>Check a pair</source>
        <translation>检查一对电阻</translation>
    </message>
    <message>
        <source>R1 to check</source>
        <translation>要检查的 R1</translation>
    </message>
    <message>
        <source>From the output to the sense node, as &quot;4K7&quot; or &quot;4.7k&quot;</source>
        <translation>从输出到反馈节点，如“4K7”或“4.7k”</translation>
    </message>
    <message>
        <source>R2 to check</source>
        <translation>要检查的 R2</translation>
    </message>
    <message>
        <source>From the sense node to ground, as &quot;1K5&quot; or &quot;1.5k&quot;</source>
        <translation>从反馈节点到地，如“1K5”或“1.5k”</translation>
    </message>
    <message>
        <source>Figures of the pair</source>
        <translation>这对电阻的数值</translation>
    </message>
    <message>
        <source>The pair&apos;s analysis as resivo-cli forward writes it, for the conditions, tolerances and draws on screen</source>
        <translation>按屏幕上的条件、公差和抽样次数，以 resivo-cli forward 的输出给出这对电阻的分析</translation>
    </message>
    <message>
        <source>Checks the pair of the row selected in the results</source>
        <translation>检查结果中选中行的一对电阻</translation>
    </message>
    <message>
        <source>Checks the pair typed</source>
        <translation>检查输入的一对电阻</translation>
    </message>
    <message>
        <source>R&amp;1:</source>
        <translation>R&amp;1：</translation>
    </message>
    <message>
        <source>R&amp;2:</source>
        <translation>R&amp;2：</translation>
    </message>
    <message>
        <source>No row is selected in the results</source>
        <translation>结果中没有选中的行</translation>
    </message>
</context>
<context>
    <name>resivo::RangeChart</name>
    <message>
        <source>Output ranges of the selected design</source>
        <translation>所选设计的输出范围</translation>
    </message>
    <message>
        <source>Output ranges plot</source>
        <translation>输出范围图</translation>
    </message>
    <message>
        <source>The window, worst-case, RSS and Monte Carlo ranges of the selected design</source>
        <translation>所选设计的窗口、最坏情况、RSS 和蒙特卡洛范围</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Worst case</source>
        <translation>最坏情况</translation>
    </message>
    <message>
        <source>RSS</source>
        <translation>RSS</translation>
    </message>
    <message>
        <source>Monte Carlo 0.135 %…99.865 %</source>
        <translation>蒙特卡洛 0.135 %…99.865 %</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>标称</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
</context>
<context>
    <name>resivo::ResultsModel</name>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Resistor from the output to the sense node</source>
        <translation>从输出到检测节点的电阻</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Resistor from the sense node to ground</source>
        <translation>从检测节点到地的电阻</translation>
    </message>
    <message>
        <source>Vout</source>
        <translation>Vout</translation>
    </message>
    <message>
        <source>Output at the typical reference and pin current</source>
        <translation>典型基准和引脚电流下的输出</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>Nominal output minus the target</source>
        <translation>标称输出减去目标</translation>
    </message>
    <message>
        <source>The error as a share of the target</source>
        <translation>误差占目标的比例</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Lowest output over every tolerance (worst case)</source>
        <translation>所有容差下的最低输出（最坏情况）</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Highest output over every tolerance (worst case)</source>
        <translation>所有容差下的最高输出（最坏情况）</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>分布宽度</translation>
    </message>
    <message>
        <source>Width of the worst-case range</source>
        <translation>最坏情况范围的宽度</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>电流</translation>
    </message>
    <message>
        <source>Current through R2 at nominal</source>
        <translation>标称时流过 R2 的电流</translation>
    </message>
    <message>
        <source>RSS lowest</source>
        <translation>RSS 最低</translation>
    </message>
    <message>
        <source>Lower end of the RSS range</source>
        <translation>RSS 范围的下端</translation>
    </message>
    <message>
        <source>RSS highest</source>
        <translation>RSS 最高</translation>
    </message>
    <message>
        <source>Upper end of the RSS range</source>
        <translation>RSS 范围的上端</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>良率</translation>
    </message>
    <message>
        <source>Monte Carlo share of outputs inside the window</source>
        <translation>蒙特卡洛输出落在窗口内的比例</translation>
    </message>
    <message>
        <source>Impedance</source>
        <translation>阻抗</translation>
    </message>
    <message>
        <source>R1 ∥ R2: the impedance the sense pin sees</source>
        <translation>R1 ∥ R2：检测引脚看到的阻抗</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总阻值</translation>
    </message>
    <message>
        <source>R1 + R2</source>
        <translation>R1 + R2</translation>
    </message>
    <message>
        <source>R1 current</source>
        <translation>R1 电流</translation>
    </message>
    <message>
        <source>Current through R1 at nominal, the pin current included</source>
        <translation>标称时流过 R1 的电流，含引脚电流</translation>
    </message>
    <message>
        <source>R1 power</source>
        <translation>R1 功耗</translation>
    </message>
    <message>
        <source>Dissipation of R1 at nominal, to check its rating</source>
        <translation>标称时 R1 的功耗，用于核对其额定功率</translation>
    </message>
    <message>
        <source>R2 power</source>
        <translation>R2 功耗</translation>
    </message>
    <message>
        <source>Dissipation of R2 at nominal, to check its rating</source>
        <translation>标称时 R2 的功耗，用于核对其额定功率</translation>
    </message>
    <message>
        <source>R1 parts</source>
        <translation>R1 电阻</translation>
    </message>
    <message>
        <source>The resistors R1 is made of: one, or two in series (+) or parallel (||)</source>
        <translation>R1 由哪些电阻组成：一个，或两个串联（+）或并联（||）</translation>
    </message>
    <message>
        <source>R2 parts</source>
        <translation>R2 电阻</translation>
    </message>
    <message>
        <source>The resistors R2 is made of: one, or two in series (+) or parallel (||)</source>
        <translation>R2 由哪些电阻组成：一个，或两个串联（+）或并联（||）</translation>
    </message>
</context>
<context>
    <name>resivo::ResultsTable</name>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Every accepted pair; Ctrl+C copies the selected rows, the context menu has more</source>
        <translation>所有被接受的电阻对；Ctrl+C 复制所选行，右键菜单有更多选项</translation>
    </message>
    <message>
        <source>&amp;Copy rows</source>
        <translation>复制行(&amp;C)</translation>
    </message>
    <message>
        <source>Copy as C&amp;SV</source>
        <translation>复制为 C&amp;SV</translation>
    </message>
    <message>
        <source>Copy &quot;R1, R2&quot; as &amp;RKM</source>
        <translation>以 &amp;RKM 复制“R1, R2”</translation>
    </message>
    <message>
        <source>Copy the resivo-cli co&amp;mmand</source>
        <translation>复制 resivo-cli 命令(&amp;M)</translation>
    </message>
</context>
<context>
    <name>resivo::ScatterChart</name>
    <message>
        <source>Every candidate: error against divider current</source>
        <translation>所有候选：误差与分压器电流</translation>
    </message>
    <message>
        <source>Candidates</source>
        <translation>候选</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>所选</translation>
    </message>
    <message>
        <source>Candidates plot</source>
        <translation>候选图</translation>
    </message>
    <message>
        <source>Error of every candidate against its divider current; a click on a point selects its row</source>
        <translation>每个候选的误差与其分压器电流；单击某点选中其所在行</translation>
    </message>
    <message>
        <source>Divider current</source>
        <translation>分压器电流</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>误差</translation>
    </message>
</context>
<context>
    <name>resivo::SchematicWidget</name>
    <message>
        <source>Schematic</source>
        <translation>原理图</translation>
    </message>
    <message>
        <source>R1 from the output to the sense node, R2 from the node to ground; the reference lies across R2 and the pin current flows from the node into the pin</source>
        <translation>R1 从输出接到检测节点，R2 从该节点接地；基准跨接在 R2 上，引脚电流从节点流入引脚</translation>
    </message>
    <message>
        <source>R1 from the output to the adjust node, R2 from the node to ground; the reference lies across R1 and the pin current flows from the pin into the node</source>
        <translation>R1 从输出接到调整节点，R2 从该节点接地；基准跨接在 R1 上，引脚电流从引脚流入节点</translation>
    </message>
    <message>
        <source>R1 from the input voltage to the junction, R2 from the junction to ground; the output is the junction, and the load current flows from it into the load</source>
        <translation>R1 从输入电压接到连接点，R2 从连接点接地；输出即连接点，负载电流从连接点流入负载</translation>
    </message>
    <message>
        <source>; the selected design: R1 %1, R2 %2</source>
        <translation>；选中的设计：R1 %1，R2 %2</translation>
    </message>
</context>
<context>
    <name>resivo::SelectedPanel</name>
    <message>
        <source>Pair</source>
        <translation>电阻对</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>标称</translation>
    </message>
    <message>
        <source>Worst case</source>
        <translation>最坏情况</translation>
    </message>
    <message>
        <source>RSS</source>
        <translation>RSS</translation>
    </message>
    <message>
        <source>Monte Carlo 0.135 %</source>
        <translation>蒙特卡洛 0.135 %</translation>
    </message>
    <message>
        <source>Monte Carlo 50 %</source>
        <translation>蒙特卡洛 50 %</translation>
    </message>
    <message>
        <source>Monte Carlo 99.865 %</source>
        <translation>蒙特卡洛 99.865 %</translation>
    </message>
    <message>
        <source>Monte Carlo yield</source>
        <translation>蒙特卡洛良率</translation>
    </message>
    <message>
        <source>Currents R1, R2</source>
        <translation>电流 R1, R2</translation>
    </message>
    <message>
        <source>Powers R1, R2</source>
        <translation>功耗 R1, R2</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Candidates</source>
        <translation>候选</translation>
    </message>
    <message>
        <source>Monte Carlo mean</source>
        <translation>蒙特卡洛均值</translation>
    </message>
    <message>
        <source>Monte Carlo σ</source>
        <translation>蒙特卡洛 σ</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
</TS>
