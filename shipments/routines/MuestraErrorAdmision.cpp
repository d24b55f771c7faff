/*
 * Builds and shows the message for a refused shipment. LeeErrorAdmision splits the server's text
 * into a code and a rule identifier, and admissionErrorText picks the text for the code. For the
 * rule code, TextoReglaAdmision finds the rule's row and lets MuestraErrorAdmisionLines turn its
 * columns into lines, guided by a constant list of conditions that also fixes their order. The
 * rules table is only read, by row index, and has to be open for the details to appear.
 */
#include "shipments/routines/MuestraErrorAdmision.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbTextos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/FloatFormat.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one code whose text is completed with the details of a rule.
constexpr int muestraErrorAdmisionRuleCode = 17;

std::optional<int> muestraErrorAdmisionNumber(const QString& text)
{
    // The whole text must be a number once trimmed: " 12 " gives 12, while "12a" and an empty text
    // give none.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The conditions of one row of the rules table, one line each, in the order the message lists them.
class MuestraErrorAdmisionLines {
public:
    // The position counts from 0, as valueAt expects. The table is held by reference and must
    // outlive this object.
    MuestraErrorAdmisionLines(const dataset::MemTable& rules, int position) : m_rules(rules), m_position(position) {}

    QString value(const QString& field) const
    {
        const int index = m_rules.fieldIndex(field);
        const core::Variant v = m_rules.valueAt(m_position, index);
        // Float columns go through the general number format instead of the variant's own text. An
        // empty one is left out of it, so that an unset amount stays an empty text and its line is
        // skipped.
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
            // The loop goes on after a match, so the letters of a list have to be distinct or
            // several words would be joined.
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
        // Any comparison other than "mayor" and "menor" reads as equality. "menor" with an amount
        // of 5 gives the label followed by "menor que 5".
        const QString words = comparison == u"mayor" ? u"mayor que "_s : comparison == u"menor" ? u"menor que "_s : u"igual que "_s;
        add(label(field) + words + amount);
    }

    void addCondition(const CondicionAdmision& c)
    {
        const QString field = QString::fromLatin1(c.campo);
        using Tipo = CondicionAdmision::Tipo;
        switch (c.tipo) {
        case Tipo::TipoServicio:
            // addValue and addYesNo each look at their own column only, so both are tested here
            // first; otherwise one of the two lines could appear alone.
            if (!value(field).isEmpty() && !value(QString::fromLatin1(c.otro)).isEmpty()) {
                addValue(field);
                addYesNo(QString::fromLatin1(c.otro));
            }
            break;
        case Tipo::Valor: addValue(field); break;
        case Tipo::SiNo: addYesNo(field); break;
        case Tipo::TipoUsuario: addChoice(field, {{u"1", u"Agencia"}, {u"2", u"Centro regional"}, {u"3", u"Administrador"}}); break;
        case Tipo::Transito: addChoice(field, {{u"P", u"Envío"}, {u"R", u"Recogida"}, {u"I", u"Interciudad"}}); break;
        case Tipo::Comparacion: addComparison(field, QString::fromLatin1(c.otro)); break;
        }
    }

    const QStringList& lines() const { return m_lines; }

private:
    const dataset::MemTable& m_rules;
    int m_position;
    QStringList m_lines;
};

using Tipo = CondicionAdmision::Tipo;

// The conditions of a shipment's rule.
constexpr CondicionAdmision muestraErrorAdmisionShipment[] = {
    {Tipo::TipoServicio, "V_COD_TIPO_SERV", "V_TIPO_SERV"},
    {Tipo::SiNo, "V_INTERNACIONAL"},
    {Tipo::Valor, "V_COD_PAIS"},
    {Tipo::Transito, "V_TRANSITO"},
    {Tipo::SiNo, "V_SAL_RUTA"},
    {Tipo::Valor, "V_COD_SAL_RUTA"},
    {Tipo::SiNo, "V_REEMBOLSO"},
    {Tipo::SiNo, "V_ANTICIPO"},
    {Tipo::SiNo, "V_PORTE_DEB"},
    {Tipo::SiNo, "V_COB_CLI"},
    {Tipo::SiNo, "V_NOM_DES"},
    {Tipo::SiNo, "V_POB_DES"},
    {Tipo::SiNo, "V_DIR_DES"},
    {Tipo::SiNo, "V_CLI"},
    {Tipo::SiNo, "V_ACUSE"},
    {Tipo::SiNo, "V_SABADO"},
    {Tipo::SiNo, "V_TECLE_DES"},
    {Tipo::SiNo, "V_GEST_ORI"},
    {Tipo::SiNo, "V_GEST_DES"},
    {Tipo::SiNo, "V_RETORNO"},
    {Tipo::SiNo, "V_DOC"},
    {Tipo::SiNo, "V_PAQ"},
    {Tipo::SiNo, "V_BASE_IMP"},
    {Tipo::SiNo, "V_VALOR"},
    {Tipo::SiNo, "V_PESO_ORI"},
    {Tipo::TipoUsuario, "V_TIPO_USU"},
    {Tipo::Comparacion, "V_BULTOS", "I_NUM_BULTOS"},
    {Tipo::Comparacion, "V_PESO", "F_PESO"},
};

} // namespace

PartesErrorAdmision LeeErrorAdmision(const QString& texto)
{
    PartesErrorAdmision partes;
    // In "17 - 45" the separator is found at 2, so the code is read from "17" and the rule from
    // position 5, "45". The spaces are part of the separator, so "-5" is read whole as a negative
    // code.
    if (const qsizetype dash = texto.indexOf(u" - "_s); dash >= 0) {
        partes.codigo = muestraErrorAdmisionNumber(texto.left(dash));
        partes.conRegla = true;
        partes.regla = muestraErrorAdmisionNumber(texto.mid(dash + 3));
    } else {
        // An empty text becomes -1, which admissionErrorText treats like any code outside its
        // range.
        partes.codigo = texto.isEmpty() ? std::optional(-1) : muestraErrorAdmisionNumber(texto);
    }
    return partes;
}

QString TextoReglaAdmision(const QString& base, std::optional<int> regla, const dataset::MemTable& reglas,
                           std::span<const CondicionAdmision> condiciones)
{
    QString text = base;
    // The search is made only with a rule identifier and an open table; without either, or without
    // a match, the base text is returned unchanged.
    const std::optional<int> row = regla && reglas.isActive() ? reglas.find(u"I_ID"_s, {core::Variant(*regla)}) : std::nullopt;
    if (!row)
        return text;
    // find gives a record number counted from 1, the line builder wants a row counted from 0.
    MuestraErrorAdmisionLines r(reglas, *row - 1);
    // Each line is preceded by a carriage return when joined, so this empty one leaves a blank
    // line between the base text and the description.
    r.add(QString());
    // Added even when the description is empty, unlike the conditions, which are skipped when
    // their column has no value.
    r.add(r.value(u"V_DES"_s));
    for (const CondicionAdmision& c : condiciones)
        r.addCondition(c);
    for (const QString& line : r.lines())
        text += u'\r' + line;
    return text;
}

QString admissionErrorText(const QString& codigo, const dataset::MemTable& tablaNoAdmision)
{
    const PartesErrorAdmision partes = LeeErrorAdmision(codigo);
    const std::optional<int> code = partes.codigo;
    // Has to come before the range test, because 17 also lies between 1 and 59 and would otherwise
    // lose the rule's details. An optional without a value never equals 17, so a text that is no
    // number passes on to the last return.
    if (code == muestraErrorAdmisionRuleCode)
        return TextoReglaAdmision(TextoErrorImportacion(muestraErrorAdmisionRuleCode), partes.regla, tablaNoAdmision,
                                  muestraErrorAdmisionShipment);
    if (code && *code >= 1 && *code <= 59)
        return TextoErrorImportacion(*code);
    return rsgExcepcionNoControlada.text();
}

void MuestraErrorAdmision(const QString& codigo, const dataset::MemTable& tablaNoAdmision)
{
    MuestraMensaje(rsgError.text(), admissionErrorText(codigo, tablaNoAdmision), MB_ICONERROR, MB_OK);
}

std::optional<QString> CampoErrorAdmision(int codigo)
{
    switch (codigo) {
    case 6: return u"V_COD_TIPO_SERV"_s;
    case 16: return u"V_COD_SAL_RUTA"_s;
    case 22: return u"I_PAQ"_s;
    case 23: return u"V_COD_PAIS"_s;
    // Any other code, 17 included, names no field, so the caller must test the result before using
    // it.
    default: return std::nullopt;
    }
}
