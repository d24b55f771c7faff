#include "shipments/routines/MuestraErrorAdmision.h"

#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbTextos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/FloatFormat.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int muestraErrorAdmisionRuleCode = 17;

std::optional<int> muestraErrorAdmisionNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The conditions of one row of the rules table, one line each, in the order the message lists them.
class MuestraErrorAdmisionLines {
public:
    MuestraErrorAdmisionLines(const dataset::MemTable& rules, int position) : m_rules(rules), m_position(position) {}

    QString value(const QString& field) const
    {
        const int index = m_rules.fieldIndex(field);
        const core::Variant v = m_rules.valueAt(m_position, index);
        if (m_rules.field(index).type() == dataset::FieldType::Float && !v.isEmpty())
            return widgets::FloatFormat::general(v.toDouble());
        return v.toString();
    }
    QString label(const QString& field) const { return m_rules.field(field).displayLabel() + u": "_s; }

    void add(const QString& line) { m_lines.append(line); }
    // The label and the value, when the field has one.
    void addValue(const QString& field)
    {
        if (const QString v = value(field); !v.isEmpty())
            add(label(field) + v);
    }
    // The label and "Sí" for "S", otherwise "No", when the field has a value.
    void addYesNo(const QString& field)
    {
        if (const QString v = value(field); !v.isEmpty())
            add(label(field) + TextoSiNo(v == u"S"));
    }
    // The label and the word of the field's letter; only the label for a letter not listed.
    void addChoice(const QString& field, std::initializer_list<std::pair<QStringView, QStringView>> words)
    {
        const QString v = value(field);
        if (v.isEmpty())
            return;
        QString line = label(field);
        for (const auto& [letter, word] : words) {
            if (v == letter)
                line += word;
        }
        add(line);
    }
    // "Bultos: mayor que 10": the comparison of the field and the amount of another field, when both
    // have a value.
    void addComparison(const QString& field, const QString& amountField)
    {
        const QString comparison = value(field), amount = value(amountField);
        if (comparison.isEmpty() || amount.isEmpty())
            return;
        const QString words = comparison == u"mayor" ? u"mayor que "_s : comparison == u"menor" ? u"menor que "_s : u"igual que "_s;
        add(label(field) + words + amount);
    }

    const QStringList& lines() const { return m_lines; }

private:
    const dataset::MemTable& m_rules;
    int m_position;
    QStringList m_lines;
};

QStringList muestraErrorAdmisionRuleLines(const dataset::MemTable& rules, int position)
{
    MuestraErrorAdmisionLines r(rules, position);
    r.add(QString());
    r.add(r.value(u"V_DES"_s));
    if (!r.value(u"V_COD_TIPO_SERV"_s).isEmpty() && !r.value(u"V_TIPO_SERV"_s).isEmpty()) {
        r.addValue(u"V_COD_TIPO_SERV"_s);
        r.addYesNo(u"V_TIPO_SERV"_s);
    }
    r.addYesNo(u"V_INTERNACIONAL"_s);
    r.addValue(u"V_COD_PAIS"_s);
    r.addChoice(u"V_TRANSITO"_s, {{u"P", u"Envío"}, {u"R", u"Recogida"}, {u"I", u"Interciudad"}});
    r.addYesNo(u"V_SAL_RUTA"_s);
    r.addValue(u"V_COD_SAL_RUTA"_s);
    for (const char* field : {"V_REEMBOLSO", "V_ANTICIPO", "V_PORTE_DEB", "V_COB_CLI", "V_NOM_DES", "V_POB_DES", "V_DIR_DES", "V_CLI",
                              "V_ACUSE", "V_SABADO", "V_TECLE_DES", "V_GEST_ORI", "V_GEST_DES", "V_RETORNO", "V_DOC", "V_PAQ",
                              "V_BASE_IMP", "V_VALOR", "V_PESO_ORI"})
        r.addYesNo(QString::fromLatin1(field));
    r.addChoice(u"V_TIPO_USU"_s, {{u"1", u"Agencia"}, {u"2", u"Centro regional"}, {u"3", u"Administrador"}});
    r.addComparison(u"V_BULTOS"_s, u"I_NUM_BULTOS"_s);
    r.addComparison(u"V_PESO"_s, u"F_PESO"_s);
    return r.lines();
}

QString muestraErrorAdmisionRuleText(std::optional<int> rule, const dataset::MemTable& rules)
{
    QString text = TextoErrorImportacion(muestraErrorAdmisionRuleCode);
    const std::optional<int> row = rule && rules.isActive() ? rules.find(u"I_ID"_s, {core::Variant(*rule)}) : std::nullopt;
    if (!row)
        return text;
    for (const QString& line : muestraErrorAdmisionRuleLines(rules, *row - 1))
        text += u'\r' + line;
    return text;
}

} // namespace

QString admissionErrorText(const QString& codigo, const dataset::MemTable& tablaNoAdmision)
{
    std::optional<int> code = -1;
    std::optional<int> rule;
    if (const qsizetype dash = codigo.indexOf(u" - "_s); dash >= 0) {
        code = muestraErrorAdmisionNumber(codigo.left(dash));
        rule = muestraErrorAdmisionNumber(codigo.mid(dash + 3));
    } else if (!codigo.isEmpty()) {
        code = muestraErrorAdmisionNumber(codigo);
    }
    if (code == muestraErrorAdmisionRuleCode)
        return muestraErrorAdmisionRuleText(rule, tablaNoAdmision);
    if (code && *code >= 1 && *code <= 59)
        return TextoErrorImportacion(*code);
    return rsgExcepcionNoControlada.text();
}

void MuestraErrorAdmision(const QString& codigo, const dataset::MemTable& tablaNoAdmision)
{
    MuestraMensaje(rsgError.text(), admissionErrorText(codigo, tablaNoAdmision), MB_ICONINFORMATION, MB_OK);
}
