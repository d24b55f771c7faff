#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The cached tables that a form is editing: while they are pending, refreshes of their service
// only mark them (TfClientDataModule::RefrescaTablasLocales); releasing them refreshes once those
// that were marked. UI thread only.

// Appends the names not yet pending, unmarked.
void RegistraTablasPendientes(const QStringList& nombres);

// Refreshes tables of a service by logical name.
using RefrescoTablasLocales = std::function<void(const QStringList& nombres, const QString& servicio)>;

// Takes the names off the list and refreshes, as tables of "MantenimientosService", those that
// were marked meanwhile; through the client data module unless told otherwise.
void RefrescaTablasPendientes(const QStringList& nombres, const RefrescoTablasLocales& refresco = {});
