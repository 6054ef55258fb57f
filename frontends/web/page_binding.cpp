#include "web/page_binding.h"

#include <cstddef>
#include <type_traits>
#include <variant>

#include "canvas/svg_canvas.h"
#include "output/json_writer.h"

namespace morvena {
namespace {

using output::TJsonWriter;

// A canvas's pixels as an HTML canvas's image data holds them: red, green,
// blue and alpha bytes, row after row from the top.
void ToRgba(const TImageCanvas& canvas, std::vector<std::uint8_t>& rgba) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  rgba.resize(4 * count);
  const std::uint32_t* bits = canvas.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    // Each pixel is 0xAARRGGBB in a native word.
    rgba[4 * i] = static_cast<std::uint8_t>(bits[i] >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(bits[i] >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(bits[i]);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(bits[i] >> 24);
  }
}

void Write(TJsonWriter& writer, TScenePoint p) { writer.BeginArray().Number(p.x).Number(p.y).EndArray(); }

void Write(TJsonWriter& writer, TPictureColour colour) {
  writer.String("rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
                std::to_string(colour.blue) + ")");
}

void Write(TJsonWriter& writer, const TPictureStroke& stroke) {
  writer.BeginObject().Key("colour");
  Write(writer, stroke.colour);
  writer.Key("width").Number(stroke.width).EndObject();
}

// One shape of a motion picture as the page's script paints it:
// {"shape": "rectangle" | "polyline" | "circle" | "text", ...}.
void Write(TJsonWriter& writer, const TPictureShape& shape) {
  writer.BeginObject();
  std::visit(
      [&writer](const auto& each) {
        using TShape = std::decay_t<decltype(each)>;
        if constexpr (std::is_same_v<TShape, TFilledRectangle>) {
          writer.Key("shape").String("rectangle").Key("topLeft");
          Write(writer, each.topLeft);
          writer.Key("bottomRight");
          Write(writer, each.bottomRight);
          writer.Key("fill");
          Write(writer, each.fill);
        } else if constexpr (std::is_same_v<TShape, TPolyline>) {
          writer.Key("shape").String("polyline").Key("points").BeginArray();
          for (const TScenePoint& point : each.points) Write(writer, point);
          writer.EndArray().Key("stroke");
          Write(writer, each.stroke);
        } else if constexpr (std::is_same_v<TShape, TCircle>) {
          writer.Key("shape").String("circle").Key("centre");
          Write(writer, each.centre);
          writer.Key("radius").Number(each.radius).Key("fill");
          if (each.fill) Write(writer, *each.fill); else writer.Null();
          writer.Key("outline");
          if (each.outline) Write(writer, *each.outline); else writer.Null();
        } else {
          constexpr const char* kPlaces[] = {"topLeft", "topRight", "bottomLeft", "centre"};
          writer.Key("shape").String("text").Key("text").String(each.text);
          writer.Key("place").String(kPlaces[static_cast<int>(each.place)]).Key("colour");
          Write(writer, each.colour);
        }
      },
      shape);
  writer.EndObject();
}

}  // namespace

TPageBinding::TPageBinding()
    : surface_(kSurfaceSide, kSurfaceSide),
      // The browser encodes the surface's PNG from its own canvas element,
      // which shows the same pixels.
      session_(surface_, TSurfaceSize{kSurfaceSide, kSurfaceSide}, TPictureEncoders{SvgDocumentOf, {}}),
      analysisPlot_(kAnalysisPlotSize.width, kAnalysisPlotSize.height) {}

const std::vector<std::uint8_t>& TPageBinding::SurfaceRgba() {
  ToRgba(surface_, rgba_);
  return rgba_;
}

const std::vector<std::uint8_t>& TPageBinding::AnalysisPlotRgba(TAnalysisPlot which) {
  const bool drawn = session_.Analysis().plotsDrawn;
  session_.DrawAnalysisPlot(which, analysisPlot_, kAnalysisPlotSize, drawn ? PixelCanvasTextMetrics() : TTextMetrics{});
  ToRgba(analysisPlot_, rgba_);
  return rgba_;
}

std::string TPageBinding::AnalysisJson() const {
  const TAnalysisContent content = session_.Analysis();
  TJsonWriter writer;
  writer.BeginObject().Key("heading").String(content.heading).Key("figures").BeginArray();
  for (const TFigure& figure : content.figures) {
    writer.BeginArray().String(figure.name).String(figure.value).String(figure.meaning).EndArray();
  }
  writer.EndArray().Key("remarks").String(content.remarks).Key("noPlots").String(content.noPlots);
  writer.Key("plotsDrawn").Bool(content.plotsDrawn).Key("plots").BeginArray();
  for (const TAnalysisPlotContent& plot : content.plots) {
    writer.BeginObject().Key("caption").String(plot.caption).Key("description").String(plot.description);
    writer.Key("note").String(plot.note).EndObject();
  }
  writer.EndArray().EndObject();
  return writer.Take();
}

std::string TPageBinding::MotionJson(int width, int height) const {
  const TMotionSession& motion = session_.Motion();
  const TMotionPicture picture = session_.MotionPicture({width, height});
  TJsonWriter writer;
  writer.BeginObject().Key("playing").Bool(motion.Playback().Playing()).Key("speed").Number(motion.Playback().Speed());
  writer.Key("note").String(session_.MotionNote()).Key("exactOffered").Bool(motion.ExactMotionOffered());
  writer.Key("exactShown").Bool(motion.ExactMotionShown()).Key("picture").BeginObject().Key("background");
  Write(writer, picture.background);
  writer.Key("inset").Number(picture.textInset).Key("shapes").BeginArray();
  for (const TPictureShape& shape : picture.shapes) Write(writer, shape);
  writer.EndArray().EndObject().EndObject();
  return writer.Take();
}

std::string TPageBinding::SaveBoxJson(TSaveKind kind) const {
  const TSaveBox box = session_.SaveBox(kind);
  TJsonWriter writer;
  writer.BeginObject().Key("offered").Bool(box.offered).Key("title").String(box.title).Key("note").String(box.note);
  writer.Key("proposed").String(box.proposedName).Key("types").BeginArray();
  for (const TFileType& type : box.types) writer.BeginArray().String(type.extension).String(type.filter).EndArray();
  writer.EndArray().Key("offReason").String(box.offReason).EndObject();
  return writer.Take();
}

std::string TPageBinding::ChosenFileJson(std::string_view name, int type, TSaveKind kind) const {
  const TChosenFile chosen = session_.ChooseFile(name, type, kind);
  const TFileType& chosenType = FileTypesOf(kind)[static_cast<std::size_t>(chosen.type)];
  TJsonWriter writer;
  writer.BeginObject().Key("name").String(chosen.name).Key("type").Integer(chosen.type);
  writer.Key("extension").String(chosenType.extension).Key("mediaType").String(chosenType.mediaType).EndObject();
  return writer.Take();
}

std::string GlossaryJson() {
  TJsonWriter writer;
  writer.BeginObject().Key("heading").String(GlossaryHeading()).Key("columns").BeginArray();
  for (const std::string_view column : kGlossaryHeadings) writer.String(std::string(column));
  writer.EndArray().Key("terms").BeginArray();
  for (const TGlossaryEntry& entry : AnalysisGlossary()) {
    writer.BeginArray().String(entry.term).String(entry.unit).String(entry.meaning).EndArray();
  }
  writer.EndArray().EndObject();
  return writer.Take();
}

std::string MotionActionsJson() {
  TJsonWriter writer;
  writer.BeginObject();
  for (int action = 0; action < kMotionActionCount; ++action) {
    writer.Key(MotionActionName(static_cast<TMotionAction>(action))).Number(action);
  }
  writer.EndObject();
  return writer.Take();
}

TFieldTexts FieldTextsOfLines(std::string_view lines) {
  TFieldTexts texts;
  for (std::string& text : texts) {
    const std::size_t end = lines.find('\n');
    text = std::string(lines.substr(0, end));
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
  }
  return texts;
}

}  // namespace morvena
