#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace reportfixtures {

// A template of one title (Memo25) and one line a row of the label data set: the rows' V_ALBARAN,
// then "Redondea" of 1.25 to one decimal.
inline QByteArray listTemplate(const QString& title, const QString& dataSet = QStringLiteral("frxdsConsImprEtiq"))
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.0">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="ReportTitle1" Top="0" Width="700" Height="30">
      <TfrxMemoView Name="Memo25" Left="0" Top="0" Width="400" Height="24" Text="%1"/>
      <TfrxMemoView Name="Memo3" Left="400" Top="0" Width="200" Height="24" Text="[Redondea(1.25, 1)]"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="MasterData1" Top="40" Width="700" Height="24" DataSetName="%2">
      <TfrxMemoView Name="mAlbaran" Left="0" Top="0" Width="300" Height="22" Text="[%2.&#34;V_ALBARAN&#34;]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)")
        .arg(title, dataSet)
        .toUtf8();
}

inline void addRow(dataset::MemTable& table, const QList<std::pair<QString, core::Variant>>& values)
{
    table.append();
    for (const auto& [field, value] : values)
        table.setValue(field, value);
    table.post();
}

} // namespace reportfixtures

namespace reportfixtures {

// A label of 148.5 x 105 mm, one a page: its title (Memo25), the parcel (Memo3), the delivery
// note (Memo26) and a barcode of "<title>/<parcel>/<delivery note>", as the label templates lay
// them out.
inline QByteArray labelTemplate(const QString& title, const QString& dataSet = QStringLiteral("frxdsConsImprEtiq"))
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.0">
  <TfrxReportPage Name="Page1" Orientation="poLandscape" PaperWidth="148.5" PaperHeight="105" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
    <TfrxMasterData Name="MasterData1" Top="0" Width="561" Height="396" DataSetName="%2" StartNewPage="True">
      <TfrxMemoView Name="Memo25" Left="10" Top="10" Width="400" Height="24" Text="%1"/>
      <TfrxMemoView Name="Memo3" Left="10" Top="40" Width="400" Height="24" Text="Bulto [%2.&#34;V_COD_BUL&#34;]"/>
      <TfrxMemoView Name="Memo26" Left="10" Top="70" Width="400" Height="24" Text="Albaran [%2.&#34;V_ALBARAN&#34;]"/>
      <TfrxBarCodeView Name="PsBarcodeObject1" Left="10" Top="150" Width="500" Height="120" BarType="bcCode128" ShowText="False" Expression="'%1/' + &#60;%2.&#34;V_COD_BUL&#34;&#62; + '/' + &#60;%2.&#34;V_ALBARAN&#34;&#62;"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)")
        .arg(title, dataSet)
        .toUtf8();
}

} // namespace reportfixtures
