{ Compiles an HTML Help project (.hhp) into a .chm file with Free Pascal's chm units.

  Usage: chmbuild PROJECT.hhp OUTPUT.chm

  chmcmd 3.2.2, built on the same units, writes each page of the [MAP] into the context map
  under the absolute path that the page had on the build machine, so a context number opens
  its topic only while the sources still lie there. This builder writes the page's name inside
  the file instead, which is what a viewer looks up. Everything else is compiled as chmcmd
  compiles it. Any error or undefined anchor fails the build. }
program chmbuild;

{$mode objfpc}{$H+}

uses
  // The writer may compress on threads of its own, which need the C thread manager on Unix.
  cthreads, Classes, SysUtils, chmfilewriter, chmwriter, chmsitemap;

type
  TInFileContextProject = class(TChmProject)
  public
    procedure WriteChm(AOutStream: TStream); override;
  end;

var
  Failed: Boolean = False;

procedure ReportProblem(Project: TChmProject; ErrorKind: TChmProjectErrorKind; Msg: String;
  DetailLevel: Integer = 0);
begin
  if not (ErrorKind in [chmerror, chmwarning]) then
    Exit;
  WriteLn(StdErr, 'chmbuild: ', ChmErrorKindText[ErrorKind], ': ', Msg);
  if ErrorKind = chmerror then
    Failed := True;
end;

procedure TInFileContextProject.WriteChm(AOutStream: TStream);
var
  Writer: TChmWriter;
  Toc: TChmSiteMap;
  Node: TChmContextNode;
  I: Integer;
begin
  LoadSitemaps;
  if ScanHtmlContents then
    ScanHtml;

  // The writer takes the table of contents' look (window styles, fonts) from its sitemap.
  Toc := nil;
  if TableOfContentsFileName <> '' then
  begin
    Toc := TChmSiteMap.Create(stTOC);
    Toc.LoadFromFile(ProjectDir + ExtractFileName(TableOfContentsFileName));
  end;

  Writer := TChmWriter.Create(AOutStream, False);
  try
    Writer.OnGetFileData := @GetData;
    Writer.OnLastFile := @LastFileAdded;
    Writer.FilesToCompress.AddStrings(Files);
    Writer.FilesToCompress.AddStrings(OtherFiles);
    Writer.DefaultPage := DefaultPage;
    Writer.Title := Title;
    Writer.DefaultFont := DefaultFont;
    Writer.FullTextSearch := MakeSearchable;
    Writer.HasBinaryTOC := MakeBinaryTOC;
    Writer.HasBinaryIndex := MakeBinaryIndex;
    Writer.IndexName := IndexFileName;
    Writer.TocName := TableOfContentsFileName;
    Writer.ReadmeMessage := ReadmeMessage;
    Writer.DefaultWindow := DefaultWindow;
    Writer.LocaleID := LocaleID;
    for I := 0 to Files.Count - 1 do
    begin
      if not FileExists(ProjectDir + Files[I]) then
        Error(chmerror, 'File ' + Files[I] + ' does not exist');
      Node := TChmContextNode(Files.Objects[I]);
      // The page's path inside the file, relative like every name of the project.
      if Assigned(Node) and (Node.ContextNumber <> 0) then
        Writer.AddContext(Node.ContextNumber, Files[I]);
    end;
    if Windows.Count > 0 then
      Writer.Windows := Windows;
    if MergeFiles.Count > 0 then
      Writer.MergeFiles := MergeFiles;
    if Assigned(Toc) then
      Writer.TocSitemap := Toc;
    Writer.Execute;
  finally
    Writer.Free;
    Toc.Free;
  end;
end;

var
  Project: TInFileContextProject;
  Output: TFileStream;
  TempName: String;
begin
  if ParamCount <> 2 then
  begin
    WriteLn(StdErr, 'usage: chmbuild PROJECT.hhp OUTPUT.chm');
    Halt(2);
  end;
  TempName := ParamStr(2) + '.tmp';
  Project := TInFileContextProject.Create;
  try
    try
      Project.OnError := @ReportProblem;
      Project.LoadFromHhp(ParamStr(1), False);
      Output := TFileStream.Create(TempName, fmCreate);
      try
        Project.WriteChm(Output);
      finally
        Output.Free;
      end;
      Project.ShowUndefinedAnchors;
    except
      on E: Exception do
      begin
        WriteLn(StdErr, 'chmbuild: ', E.Message);
        Failed := True;
      end;
    end;
  finally
    Project.Free;
  end;
  // A broken file is never left under the output's name, so that the build runs again.
  if Failed then
  begin
    DeleteFile(TempName);
    Halt(1);
  end;
  if FileExists(ParamStr(2)) then
    DeleteFile(ParamStr(2));
  if not RenameFile(TempName, ParamStr(2)) then
  begin
    WriteLn(StdErr, 'chmbuild: cannot write ', ParamStr(2));
    Halt(1);
  end;
end.
