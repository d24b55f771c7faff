#pragma once

#include "framework/forms/ContextoPagina.h"
#include "pickups/reports/FiltroConsRecogidas.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QueryFragment;

namespace recogidas {

// The filter settings of the pickup search and the state that is not a control: the Tralvo
// search, whether the dialog has been shown once, and the text of the last search sent. The pages
// write the settings as their controls change; the search text is built from them alone.
class ModeloConsRecogidas : public QObject {
    Q_OBJECT

public:
    explicit ModeloConsRecogidas(QObject* parent = nullptr) : QObject(parent) {}

    const FiltroConsRecogidas& Filtro() const { return m_filtro; }
    // The settings a page writes; cambiado follows each write.
    template <typename Escritura>
    void Escribe(Escritura&& escritura)
    {
        escritura(m_filtro);
        Q_EMIT cambiado();
    }

    bool BusquedaTralvo() const { return m_filtro.tralvo; }
    void setBusquedaTralvo(bool tralvo) { m_filtro.tralvo = tralvo; }
    bool Mostrado() const { return m_mostrado; }
    void setMostrado(bool mostrado) { m_mostrado = mostrado; }

    // The whole text of CONS_RECOGIDAS for the settings' fragment, kept as the last search sent.
    QString Texto(const QueryFragment& condiciones);
    const QString& Consulta() const { return m_consulta; }

Q_SIGNALS:
    void cambiado();

private:
    FiltroConsRecogidas m_filtro;
    bool m_mostrado = false;
    QString m_consulta;
};

} // namespace recogidas
