/*
 * Wraps a plug-in library loaded through QPluginLoader: Create finds its path in the registry,
 * checks the ProgID in its metadata and makes its root object, and every later call reaches that
 * object by member name through Qt's meta-object system. Missing members, failed calls and thrown
 * exceptions all come back as Failure text built by Failed. Text and bytes the plug-in returns are
 * copied into host-owned storage before the object, and with it the loader the destructor unloads,
 * goes away. CallExport and CallImport clear the error property before each call, so ReportedError
 * sees only that call's error.
 */
#include "plugins/PluginHost.h"

#include <QByteArrayList>
#include <QJsonObject>
#include <QMetaMethod>
#include <QVariant>
#include <exception>
#include <new>

#include "plugins/PluginContract.h"
#include "plugins/PluginRegistry.h"

namespace plugins {

namespace {

// Copies that own their bytes: a string literal of the plug-in points into its
// library, which is gone once the object is released.
QString OwnCopy(const QString& s) { return QString(s.constData(), s.size()); }
std::string OwnBytes(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }

// For example, member "Version" with why "it gives no text" gives "The plug-in's Version failed:
// it gives no text".
Failure Failed(const char* member, const QString& why) {
  return {QStringLiteral("The plug-in's %1 failed: %2").arg(QLatin1String(member), why)};
}

// Rethrows to learn the exception's type: a std::exception gives its what() in the local 8-bit
// encoding, anything else a fixed text.
QString ExceptionText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return QString::fromLocal8Bit(ex.what());
  } catch (...) {
    return QStringLiteral("an unknown error");
  }
}

}  // namespace

PluginObject::PluginObject(std::unique_ptr<QPluginLoader> loader, QObject* root)
    : loader_(std::move(loader)), root_(root) {}

// root_ comes from this loader, so it must not be used after the unload.
PluginObject::~PluginObject() { loader_->unload(); }

Outcome<std::unique_ptr<PluginObject>> PluginObject::Create(const QString& progId, const QString& registryFile) {
  const std::optional<QString> path = LookUpPlugin(registryFile, progId);
  if (!path) return Failure{QStringLiteral("The plug-in %1 is not registered.").arg(progId)};
  auto loader = std::make_unique<QPluginLoader>(*path);
  // The ProgID asked for must equal, exactly, the one in the library's own metadata, so a registry
  // entry naming another library is refused before its root object is made.
  const QString served = loader->metaData()
                             .value(QStringLiteral("MetaData"))
                             .toObject()
                             .value(QString::fromLatin1(contract::MetaProgId))
                             .toString();
  if (served != progId) return Failure{QStringLiteral("%1 does not serve the plug-in %2.").arg(*path, progId)};
  QObject* root = loader->instance();
  if (!root) return Failure{QStringLiteral("The plug-in %1 cannot be loaded: %2").arg(progId, loader->errorString())};
  return std::unique_ptr<PluginObject>(new PluginObject(std::move(loader), root));
}

// A declared or dynamic property is read directly; otherwise a method taking no arguments is
// called, and its value must convert to QString.
Outcome<QString> PluginObject::ReadText(const char* member) {
  try {
    const QMetaObject* mo = root_->metaObject();
    QVariant v;
    if (mo->indexOfProperty(member) >= 0 || root_->dynamicPropertyNames().contains(member)) {
      v = root_->property(member);
    } else {
      // Member "Version" is looked up as the normalized signature "Version()".
      const int index = mo->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(member) + "()").constData()));
      if (index < 0) return Failed(member, QStringLiteral("the plug-in has no such member"));
      const QMetaMethod m = mo->method(index);
      if (m.returnMetaType().id() == QMetaType::Void) return Failed(member, QStringLiteral("it gives no value"));
      // A default value of the method's return type gives invoke typed storage, at v.data(), to
      // write the result into.
      v = QVariant(m.returnMetaType());
      if (!m.invoke(root_, Qt::DirectConnection, QGenericReturnArgument(m.typeName(), v.data())))
        return Failed(member, QStringLiteral("the call did not run"));
    }
    if (!v.isValid() || !v.canConvert<QString>()) return Failed(member, QStringLiteral("it gives no text"));
    return OwnCopy(v.toString());
  } catch (...) {
    return Failed(member, ExceptionText(std::current_exception()));
  }
}

std::optional<QString> PluginObject::ReportedError() {
  const QVariant e = root_->property(contract::ErrorProperty);
  const QString text = e.canConvert<QString>() ? e.toString() : QString();
  if (text.isEmpty()) return std::nullopt;
  return OwnCopy(text);
}

std::optional<QString> PluginObject::CallExport(const QString& fileName, const std::vector<std::string>& fontData) {
  QByteArrayList copy;
  copy.reserve(static_cast<qsizetype>(fontData.size()));
  for (const std::string& r : fontData) copy.append(QByteArray(r.data(), static_cast<qsizetype>(r.size())));
  try {
    // An error text left from an earlier call would otherwise be reported as this call's failure.
    root_->setProperty(contract::ErrorProperty, QString());
    QVariant result;
    if (!QMetaObject::invokeMethod(root_, contract::CallMember, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QString, fileName), Q_ARG(QByteArrayList, copy)))
      return Failed(contract::CallMember, QStringLiteral("the plug-in has no CallPlugin(QString, QByteArrayList)"))
          .description;
    // The call's own return value is ignored: success means only that the plug-in set no error
    // text.
    return ReportedError();
  } catch (...) {
    return Failed(contract::CallMember, ExceptionText(std::current_exception())).description;
  }
}

Outcome<std::optional<std::vector<std::string>>> PluginObject::CallImport(const QString& fileName) {
  try {
    root_->setProperty(contract::ErrorProperty, QString());
    QVariant result;
    if (!QMetaObject::invokeMethod(root_, contract::CallMember, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QString, fileName)))
      return Failed(contract::CallMember, QStringLiteral("the plug-in has no CallPlugin(QString)"));
    if (std::optional<QString> error = ReportedError()) return Failure{*error};
    std::optional<std::vector<std::string>> records;
    // A QByteArrayList is taken whole; a QVariantList only when every item is a QByteArray, else
    // the result is nullopt, not a Failure; any other type also leaves nullopt.
    if (result.typeId() == QMetaType::QByteArrayList) {
      records.emplace();
      for (const QByteArray& b : result.value<QByteArrayList>()) records->push_back(OwnBytes(b));
    } else if (result.typeId() == QMetaType::QVariantList) {
      records.emplace();
      for (const QVariant& item : result.toList()) {
        if (item.typeId() != QMetaType::QByteArray) return std::optional<std::vector<std::string>>{};
        records->push_back(OwnBytes(item.toByteArray()));
      }
    }
    return records;
  } catch (const std::bad_alloc&) {
    return Failure{NoMemoryToImport(fileName)};
  } catch (...) {
    return Failed(contract::CallMember, ExceptionText(std::current_exception()));
  }
}

QString NoMemoryToImport(const QString& fileName) {
  return QStringLiteral("%1: not enough memory to open it.").arg(fileName);
}

}  // namespace plugins
