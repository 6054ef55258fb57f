// morvena for Python: the run, its outputs and the batch of morvena-cli, by
// the same calls and with the same bits. This file names those calls and
// converts Python's values to the core's and back; the functions, the
// classes of the faults and of a batch's arrays live beside it in morvena/.

#include <pybind11/numpy.h>
#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/run_analysis.h"
#include "canvas/image_canvas.h"
#include "canvas/png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "model/fault.h"
#include "model/pendulum.h"
#include "model/x87_control.h"
#include "output/analysis_output.h"
#include "output/run_output.h"
#include "output/version_text.h"
#include "plot/unit2.h"
#include "python/integer_lines.h"
#include "run/batch_runs.h"
#include "run/field_options.h"
#include "run/run_params_reader.h"
#include "run/run_pipeline.h"
#include "run/whole_number.h"

namespace py = pybind11;
using namespace py::literals;

namespace morvena::python {
namespace {

// The largest side of a picture, as morvena-cli's --size takes it.
constexpr int kMaxPictureSide = 10000;

std::string NameOf(std::size_t field) { return std::string(FieldName(static_cast<TField>(field))); }

std::string TypeNameOf(py::handle value) { return py::str(py::type::of(value).attr("__name__")); }

// numpy's bool is no whole number here either, though it converts to one.
bool IsBool(py::handle value) {
  return PyBool_Check(value.ptr()) || std::string_view(Py_TYPE(value.ptr())->tp_name) == "numpy.bool_";
}

// A field's value: a Python int within 32 bits (numpy's integers too, not a
// bool), or a str read as the window reads its field. `where` goes before
// the field's name in a message ("line 3, ").
std::int32_t FieldNumberOf(std::size_t field, py::handle value, const std::string& where = "") {
  if (PyUnicode_Check(value.ptr())) {
    // A lone surrogate goes on as bytes that are no whole number, as any
    // character that is not a digit of one reads as 0.
    const auto text =
        py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(value.ptr(), "utf-8", "surrogatepass"));
    if (!text) throw py::error_already_set();
    return ReadWholeNumber(std::string_view(text), 0);
  }
  if (IsBool(value) || !PyIndex_Check(value.ptr())) {
    throw py::type_error(where + NameOf(field) + " must be an int or a str, not " + TypeNameOf(value));
  }
  const auto number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
  if (!number) throw py::error_already_set();
  int overflow = 0;
  const long long wide = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (overflow == 0 && wide >= std::numeric_limits<std::int32_t>::min() &&
      wide <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(wide);
  }
  const std::string text = py::repr(number);
  throw std::overflow_error(where + NameOf(field) + ": " + text + FieldValueProblem(text).value_or(" is out of range"));
}

// A run as Python holds it: the nine numbers it was given, what the model
// made of them, and its sample times once they are asked for.
struct TPythonRun {
  TFieldNumbers numbers;
  TRunResult result;
  mutable std::optional<TSampleArray> times;

  const TSampleArray& Times() const {
    if (!times) {
      const TModelX87Scope scope;
      times.emplace();
      for (int n = 0; n < kSampleCount; ++n) {
        (*times)[static_cast<std::size_t>(n)] = output::SampleTime(n, result.params.dt);
      }
    }
    return *times;
  }

  friend bool operator==(const TPythonRun& a, const TPythonRun& b) {
    return a.numbers == b.numbers && a.result == b.result;
  }
};

TPythonRun RunOf(const TFieldNumbers& numbers) {
  const TModelX87Scope scope;
  return TPythonRun{numbers, ComputeRun(numbers), std::nullopt};
}

// A read-only view of a run's series, which keeps the run alive.
py::array ReadOnlyView(const TSampleArray& samples, py::handle owner) {
  py::array_t<double> view({kSampleCount}, {sizeof(double)}, samples.data(), owner);
  py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
  return view;
}

py::dict ParamsOf(const TRunParams& p) {
  return py::dict("k"_a = p.k, "l"_a = p.l, "m1"_a = p.m1, "m2"_a = p.m2, "x1_0"_a = p.x1_0, "x2_0"_a = p.x2_0,
                  "v1"_a = p.v1, "v2"_a = p.v2, "dt"_a = p.dt);
}

py::dict CoefficientsOf(const TCoupling& c) {
  return py::dict("a11"_a = c.a11, "a12"_a = c.a12, "a21"_a = c.a21, "a22"_a = c.a22);
}

py::object JsonValue(const std::string& text) { return py::module_::import("json").attr("loads")(text); }

void CheckPictureSize(int width, int height) {
  if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) {
    throw py::value_error("a picture's width and height are from 1 to " + std::to_string(kMaxPictureSide) +
                          " pixels, not " + std::to_string(width) + " x " + std::to_string(height));
  }
}

// The picture morvena-cli writes for the same run and size: the run drawn on
// a fresh white surface. Throws TFloatingPointFault where the drawing faults.
template <typename TSurface>
TSurface DrawnRun(const TRunResult& run, int width, int height, bool exact) {
  TSurface canvas(width, height);
  Unit2 plot = Unit2::Following(canvas);
  DrawRun(run, plot, canvas, TDrawOptions{.exactSolution = exact});
  return canvas;
}

py::bytes Png(const TPythonRun& run, int width, int height, bool exact) {
  CheckPictureSize(width, height);
  std::string bytes;
  {
    const py::gil_scoped_release release;
    const TModelX87Scope scope;
    bytes = EncodePng(DrawnRun<TImageCanvas>(run.result, width, height, exact));
  }
  return py::bytes(bytes);
}

std::string Svg(const TPythonRun& run, int width, int height, bool exact) {
  CheckPictureSize(width, height);
  const py::gil_scoped_release release;
  const TModelX87Scope scope;
  return DrawnRun<TSvgCanvas>(run.result, width, height, exact).Document();
}

// The window's picture for a notebook, or nothing where the drawing faults
// (the notebook shows the run's text then).
py::object ReprPng(const TPythonRun& run) {
  try {
    return Png(run, 400, 400, false);
  } catch (const TFloatingPointFault&) {
    return py::none();
  }
}

std::string Repr(const TPythonRun& run) {
  std::string text = "morvena.Run(";
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    if (field > 0) text += ", ";
    text += NameOf(field) + "=" + std::to_string(run.numbers[field]);
  }
  return text + ")";
}

// The faults as Python raises them: morvena._faults builds its classes on
// these names and codes.
py::list FaultKinds() {
  py::list kinds;
  for (const auto& [name, kind] : {std::pair{"DIVISION_BY_ZERO", TFaultKind::DivisionByZero},
                                   std::pair{"INVALID_OPERATION", TFaultKind::InvalidOperation},
                                   std::pair{"OVERFLOW", TFaultKind::Overflow}}) {
    kinds.append(py::make_tuple(name, FaultCode(kind), std::string(FaultMessage(kind))));
  }
  return kinds;
}

void RaiseFault(const TFloatingPointFault& fault) {
  const py::object error = py::module_::import("morvena._faults").attr("_fault_of")(FaultCode(fault.Kind()));
  PyErr_SetObject(py::type::of(error).ptr(), error.ptr());
}

// --- the batch ---

std::vector<TFieldNumbers> LinesOfMappings(const py::sequence& lines) {
  const TFieldNumbers initial = ReadFieldNumbers(InitialFieldTexts());
  std::vector<TFieldNumbers> numbers;
  numbers.reserve(lines.size());
  const py::object mapping = py::module_::import("collections.abc").attr("Mapping");
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const py::object values = lines[line];
    const std::string where = "line " + std::to_string(line) + ", ";
    if (!py::isinstance(values, mapping)) {
      throw py::type_error(where + "is a " + TypeNameOf(values) + ": a batch of mappings takes a mapping a line");
    }
    TFieldNumbers read = initial;
    for (const auto& [key, value] : py::dict(values)) {
      const std::optional<TField> field =
          py::isinstance<py::str>(key) ? FieldNamed(std::string(py::str(key))) : std::nullopt;
      if (!field) throw py::type_error(where + "has no field " + std::string(py::repr(key)));
      const auto index = static_cast<std::size_t>(*field);
      read[index] = FieldNumberOf(index, value, where);
    }
    numbers.push_back(read);
  }
  return numbers;
}

// An N x 9 array of whole numbers, as numpy makes it of `values`.
py::array IntegerArrayOf(const py::object& values) {
  const py::module_ numpy = py::module_::import("numpy");
  py::array array = numpy.attr("asarray")(values);
  const char kind = array.dtype().kind();
  if (kind != 'i' && kind != 'u') {
    throw py::type_error("a batch is whole numbers: an integer array (or mappings), not one of " +
                         std::string(py::str(array.dtype())));
  }
  if (array.ndim() != 2 || array.shape(1) != kFieldCount) {
    throw py::value_error("a batch is an N x 9 array, a line of k, m1, m2, l, x1, v1, x2, v2, t each, not one of shape " +
                          std::string(py::str(array.attr("shape"))));
  }
  if (array.dtype().byteorder() == '>') {
    array = array.attr("astype")(array.dtype().attr("newbyteorder")("="));
  }
  return array;
}

int ThreadsOf(const py::object& threads) {
  if (threads.is_none()) return AvailableCores();
  if (PyBool_Check(threads.ptr()) || !PyIndex_Check(threads.ptr())) {
    throw py::type_error("threads must be an int, not " + TypeNameOf(threads));
  }
  const auto number = py::reinterpret_steal<py::int_>(PyNumber_Index(threads.ptr()));
  if (!number) throw py::error_already_set();
  int overflow = 0;
  const long long count = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (overflow < 0 || (overflow == 0 && count < 1)) {
    throw py::value_error("threads must be at least 1, not " + std::string(py::repr(number)));
  }
  // More threads than a batch has blocks of lines never start.
  if (overflow > 0 || count > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(count);
}

py::object Batch(const py::object& values, const py::object& threads) {
  const int threadCount = ThreadsOf(threads);
  std::vector<TFieldNumbers> fromMappings;
  std::optional<TIntegerLines> fromArray;
  const bool isSequence = py::isinstance<py::list>(values) || py::isinstance<py::tuple>(values);
  const bool ofMappings = isSequence && py::len(values) > 0 &&
                          py::isinstance(py::sequence(values)[0], py::module_::import("collections.abc").attr("Mapping"));
  if (isSequence && py::len(values) == 0) {
    // no lines
  } else if (ofMappings) {
    fromMappings = LinesOfMappings(values);
  } else {
    const py::array array = IntegerArrayOf(values);
    fromArray.emplace(array);
    if (const auto outOfRange = fromArray->FirstOutOfRange()) {
      const auto [line, field] = *outOfRange;
      const std::string text = py::str(array[py::make_tuple(line, field)]);
      throw std::overflow_error("line " + std::to_string(line) + ", " + NameOf(field) + ": " + text +
                                FieldValueProblem(text).value_or(" is out of range"));
    }
  }
  const std::size_t count = fromArray ? fromArray->Count() : fromMappings.size();
  const auto n = static_cast<py::ssize_t>(count);
  py::array_t<double> T(n);
  py::array_t<double> x1({n, static_cast<py::ssize_t>(kSampleCount)});
  py::array_t<double> x2({n, static_cast<py::ssize_t>(kSampleCount)});
  py::array_t<std::uint8_t> fault(n);
  const TBatchResults results{{T.mutable_data(), count},
                              {x1.mutable_data(), count * kSampleCount},
                              {x2.mutable_data(), count * kSampleCount},
                              {fault.mutable_data(), count}};
  TBatchLines lines;
  if (fromArray) {
    lines = [&fromArray](std::size_t i) { return fromArray->Line(i); };
  } else {
    lines = [&fromMappings](std::size_t i) { return fromMappings[i]; };
  }
  {
    const py::gil_scoped_release release;
    ComputeBatch(lines, results, threadCount);
  }
  return py::make_tuple(T, x1, x2, fault);
}

}  // namespace
}  // namespace morvena::python

PYBIND11_MODULE(_core, m) {
  using namespace morvena;
  using namespace morvena::python;
  m.doc() = "The compiled core of morvena: runs, their outputs and batches (import morvena, not this)";
  m.attr("__version__") = std::string(output::VersionText());

  py::register_local_exception_translator([](std::exception_ptr error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const TFloatingPointFault& fault) {
      RaiseFault(fault);
    }
  });
  m.def("_fault_kinds", &FaultKinds);

  const TFieldNumbers initial = ReadFieldNumbers(InitialFieldTexts());
  py::tuple names(kFieldCount);
  py::dict initialValues;
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    names[field] = NameOf(field);
    initialValues[NameOf(field).c_str()] = initial[field];
  }
  m.attr("FIELDS") = names;
  m.attr("INITIAL_VALUES") = py::module_::import("types").attr("MappingProxyType")(initialValues);

  // Run(*, k=10, m1=1000, ...): the nine keywords with the window's initial
  // values.
  auto fromFields = [](const py::object& k, const py::object& m1, const py::object& m2, const py::object& l,
                       const py::object& x1, const py::object& v1, const py::object& x2, const py::object& v2,
                       const py::object& t) {
    const std::array<py::handle, kFieldCount> values = {k, m1, m2, l, x1, v1, x2, v2, t};
    TFieldNumbers numbers{};
    for (std::size_t field = 0; field < kFieldCount; ++field) numbers[field] = FieldNumberOf(field, values[field]);
    return RunOf(numbers);
  };
  const auto arg = [&initial](TField field) {
    return py::arg(FieldName(field).data()) = initial[static_cast<std::size_t>(field)];
  };

  py::class_<TPythonRun>(m, "Run", R"(One run of the two pendulums: what morvena-cli computes for the same nine values.

Run(*, k=10, m1=1000, m2=1000, l=100, x1=5, v1=0, x2=0, v2=0, t=100) is morvena.run(...).)")
      .def(py::init(fromFields), py::kw_only(), arg(TField::k), arg(TField::m1), arg(TField::m2), arg(TField::l),
           arg(TField::x1), arg(TField::v1), arg(TField::x2), arg(TField::v2), arg(TField::t))
      .def_property_readonly(
          "params", [](const TPythonRun& run) { return ParamsOf(run.result.params); },
          "The nine values in SI units: k (N/m), l, m1, m2 (kg), x1_0, x2_0 (m), v1, v2 (m/s), dt (s).")
      .def_property_readonly(
          "coefficients", [](const TPythonRun& run) { return CoefficientsOf(run.result.simulation.coupling); },
          "The coefficients a11, a12, a21, a22 of x1'' = a11 x1 + a12 x2, x2'' = a21 x1 + a22 x2, in 1/s^2.")
      .def_property_readonly(
          "T", [](const TPythonRun& run) { return run.result.simulation.T; }, "2 pi sqrt(g / l), in seconds.")
      .def_property_readonly(
          "x1", [](py::object self) { return ReadOnlyView(self.cast<const TPythonRun&>().result.simulation.x1, self); },
          "The first pendulum's displacement in metres at the 101 sample times (read-only float64).")
      .def_property_readonly(
          "x2", [](py::object self) { return ReadOnlyView(self.cast<const TPythonRun&>().result.simulation.x2, self); },
          "The second pendulum's displacement in metres at the 101 sample times (read-only float64).")
      .def_property_readonly(
          "t", [](py::object self) { return ReadOnlyView(self.cast<const TPythonRun&>().Times(), self); },
          "The sample times n dt in seconds, n = 0 .. 100, as the CSV's t_s column (read-only float64).")
      .def_property_readonly(
          "analysis",
          [](const TPythonRun& run) {
            return JsonValue(output::AnalysisJsonOf(AnalyseRun(run.result.params, run.result.simulation)));
          },
          "The analysis as morvena-cli --format json --analysis writes it: normal modes, beats, the step's "
          "stability, energy and the exact solution (None where a figure does not exist).")
      .def(
          "png", &Png, py::arg("width") = 400, py::arg("height") = 400, py::kw_only(), py::arg("exact") = false,
          "The window's picture of the run as the bytes of a PNG file, as morvena-cli --png writes it. "
          "Raises Fault where the drawing faults.")
      .def(
          "svg", &Svg, py::arg("width") = 400, py::arg("height") = 400, py::kw_only(), py::arg("exact") = false,
          "The same picture as an SVG document, as morvena-cli --svg writes it. Raises Fault where the drawing faults.")
      .def(
          "csv",
          [](const TPythonRun& run, bool analysis) {
            const TRunResult& r = run.result;
            return analysis ? output::CsvWithAnalysis(r.params, r.simulation, AnalyseRun(r.params, r.simulation))
                            : output::CsvOf(r.params, r.simulation);
          },
          py::kw_only(), py::arg("analysis") = false, "The CSV morvena-cli prints (with --analysis: its columns too).")
      .def(
          "json",
          [](const TPythonRun& run, bool analysis) {
            const TRunResult& r = run.result;
            return (analysis ? output::JsonWithAnalysis(r.params, r.simulation, AnalyseRun(r.params, r.simulation))
                             : output::JsonOf(r.params, r.simulation)) +
                   "\n";
          },
          py::kw_only(), py::arg("analysis") = false,
          "The JSON morvena-cli --format json prints, line break included (with --analysis: the analysis too).")
      .def(
          "report",
          [](const TPythonRun& run) {
            return output::ReportOf(run.result.params, AnalyseRun(run.result.params, run.result.simulation));
          },
          "The readable report of morvena-cli --report.")
      .def("_repr_png_", &ReprPng)
      .def("__repr__", &Repr)
      .def(py::self == py::self)
      .def(py::pickle([](const TPythonRun& run) { return py::make_tuple(run.numbers); },
                      [](const py::tuple& state) { return RunOf(state[0].cast<TFieldNumbers>()); }));

  // The module's functions are Python's own (morvena/__init__.py), which
  // pickle by name, as a cluster sends them to its workers.
  m.def("_batch", &Batch, py::arg("values"), py::arg("threads"));
  m.def("_available_cores", &AvailableCores, "The threads a batch runs on by default.");
}
